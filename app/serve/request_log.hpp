// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdio>
#include <mutex>
#include <string>

namespace slidemint {

// One answered request, as the log shows it.
struct RequestLogEntry {
    std::string method;
    std::string path;
    int status = 0;
    std::size_t bytes = 0;  // the answer's body
    double seconds = 0;     // from the request's head read to the answer
    int slides = 0;
};

// "POST /convert 200 81234 bytes 2.345 s 12 slides". Control characters,
// spaces and bytes past ASCII in the method and the path are written as %XX,
// so a client cannot break the line or forge another.
std::string RequestLogLine(const RequestLogEntry& entry);

// Writes one line per request to a stream, whole lines even when many
// threads answer at once.
class RequestLog {
public:
    explicit RequestLog(std::FILE* stream) : stream_(stream) {}
    void Write(const RequestLogEntry& entry);

private:
    std::mutex mutex_;
    std::FILE* stream_;
};

}  // namespace slidemint
