// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <chrono>
#include <string>

#include <httplib.h>

namespace slidemint {

// The stream the HTTP server reads a request from and writes its answer to:
// an accepted socket, with the bytes already read from it (the request's
// head, perhaps the start of its body) served first. Every read waits at
// most the idle time for data and never past the deadline; a read that
// runs out of either fails and marks the stream TimedOut. Writes wait at
// most the write time for room.
class ConnectionStream : public httplib::Stream {
public:
    using Clock = std::chrono::steady_clock;

    ConnectionStream(int socket, std::string alreadyRead, std::chrono::milliseconds idleTime,
                     Clock::time_point deadline, std::chrono::milliseconds writeTime);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    int socket() const override { return socket_; }

    // A read failed because the client sent nothing for the idle time or
    // the deadline passed.
    bool TimedOut() const { return timedOut_; }
    bool DeadlinePassed() const { return deadlinePassed_; }

private:
    // Waits until the socket has data; false (and TimedOut) when it has none in time.
    bool WaitForData();

    int socket_;
    std::string buffer_;  // read, not yet handed out
    std::size_t offset_ = 0;
    std::chrono::milliseconds idleTime_;
    Clock::time_point deadline_;
    std::chrono::milliseconds writeTime_;
    bool timedOut_ = false;
    bool deadlinePassed_ = false;
};

}  // namespace slidemint
