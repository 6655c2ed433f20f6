// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/serve/request_log.hpp"

namespace slidemint {

namespace {

std::string Printable(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        // Bytes up to 0x20 (the controls and space) and from 0x7F up are written as '%' and two
        // upper-case hex digits. For example, a newline becomes "%0A" and a space becomes "%20".
        if (c <= 0x20 || c >= 0x7F) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += ch;
        }
    }
    // An empty field is written as "-", so the line keeps the same number of space-separated
    // fields.
    return out.empty() ? "-" : out;
}

}  // namespace

std::string RequestLogLine(const RequestLogEntry& entry) {
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, " %d %zu bytes %.3f s %d slides", entry.status, entry.bytes,
                  entry.seconds, entry.slides);
    return Printable(entry.method) + " " + Printable(entry.path) + numbers;
}

void RequestLog::Write(const RequestLogEntry& entry) {
    // The line is built before the lock is taken, so the mutex covers only the write and the
    // flush. The flush sends each line out at once.
    const std::string line = RequestLogLine(entry) + "\n";
    const std::lock_guard lock(mutex_);
    std::fputs(line.c_str(), stream_);
    std::fflush(stream_);
}

}  // namespace slidemint
