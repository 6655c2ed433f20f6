// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/serve/connection_stream.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace slidemint {

namespace {

// Size of each recv once the bytes already read are used up.
constexpr std::size_t kReadChunk = 16 << 10;

// Waits up to limit for events on socket; true when they came.
bool PollFor(int socket, short events, std::chrono::milliseconds limit) {
    // After EINTR the time left is worked out again, so all waits together stay within limit. A
    // zero limit makes one check without waiting.
    pollfd watched{socket, events, 0};
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        const int ready = ::poll(&watched, 1, static_cast<int>(std::max<long long>(0, left.count())));
        if (ready > 0) return true;
        if (ready == 0) return false;
        if (errno != EINTR) return false;
    }
}

// For a family other than IPv4 or IPv6, ip becomes empty and port is left unchanged.
void AddressOf(const sockaddr_storage& address, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

}  // namespace

// buffer_ starts with the bytes the gate already read and offset_ at 0, so they are served before
// any recv.
ConnectionStream::ConnectionStream(int socket, std::string alreadyRead, std::chrono::milliseconds idleTime,
                                   Clock::time_point deadline, std::chrono::milliseconds writeTime)
    : socket_(socket), buffer_(std::move(alreadyRead)), idleTime_(idleTime), deadline_(deadline),
      writeTime_(writeTime) {}

bool ConnectionStream::is_readable() const {
    // Buffered bytes make the stream readable without asking the socket; otherwise it checks
    // without waiting.
    return offset_ < buffer_.size() || PollFor(socket_, POLLIN, std::chrono::milliseconds(0));
}

bool ConnectionStream::is_writable() const { return PollFor(socket_, POLLOUT, writeTime_); }

bool ConnectionStream::WaitForData() {
    const auto now = Clock::now();
    // A deadline already passed sets both flags without polling.
    if (now >= deadline_) {
        timedOut_ = deadlinePassed_ = true;
        return false;
    }
    // One millisecond past the deadline makes a wait that ends on the deadline see it as passed.
    // With idle 10 s and the deadline 3.2 s away, the wait is 3201 ms, then deadlinePassed_ is
    // true.
    const auto untilDeadline = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - now) +
                               std::chrono::milliseconds(1);
    if (PollFor(socket_, POLLIN, std::min(idleTime_, untilDeadline))) return true;
    timedOut_ = true;
    deadlinePassed_ = Clock::now() >= deadline_;
    return false;
}

ssize_t ConnectionStream::read(char* ptr, size_t size) {
    if (offset_ >= buffer_.size()) {
        // A timeout returns -1 with TimedOut set.
        if (!WaitForData()) return -1;
        // The buffer is grown to a full chunk for recv, then cut to what arrived.
        buffer_.resize(kReadChunk);
        ssize_t got;
        do {
            got = ::recv(socket_, buffer_.data(), buffer_.size(), 0);
        } while (got < 0 && errno == EINTR);
        // 0 (client closed) or an error empties the buffer and is returned as is.
        if (got <= 0) {
            buffer_.clear();
            offset_ = 0;
            return got;
        }
        buffer_.resize(static_cast<std::size_t>(got));
        offset_ = 0;
    }
    // At most what is buffered is returned: 100 bytes left and size 4096 gives 100.
    const std::size_t count = std::min(size, buffer_.size() - offset_);
    std::memcpy(ptr, buffer_.data() + offset_, count);
    offset_ += count;
    return static_cast<ssize_t>(count);
}

ssize_t ConnectionStream::write(const char* ptr, size_t size) {
    // Waits up to writeTime_ for room. A single send may write fewer than size bytes, and the
    // count sent is returned.
    if (!PollFor(socket_, POLLOUT, writeTime_)) return -1;
    ssize_t sent;
    do {
        sent = ::send(socket_, ptr, size, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent;
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    // If getpeername fails, ip and port keep their values.
    if (::getpeername(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) AddressOf(address, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) AddressOf(address, ip, port);
}

}  // namespace slidemint
