// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/serve/connection_gate.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "app/serve/json_error.hpp"

namespace slidemint {

namespace {

using Clock = std::chrono::steady_clock;

// How long a closing connection is read from, and how much of it, before
// it is closed regardless.
constexpr auto kLinger = std::chrono::seconds(2);
// At most 16 MiB of a lingering client's bytes are read and thrown away; past that the socket is
// closed early.
constexpr std::size_t kMaxDiscarded = 16 << 20;

// Any status not listed here gets "Bad Request" as its reason phrase.
const char* ReasonOf(int status) {
    switch (status) {
        case 408: return "Request Timeout";
        case 429: return "Too Many Requests";
        case 431: return "Request Header Fields Too Large";
        case 503: return "Service Unavailable";
        default: return "Bad Request";
    }
}

// 10000 ms prints as "10 s", and 1500 ms prints as "1500 ms".
std::string LimitText(std::chrono::milliseconds limit) {
    const auto ms = limit.count();
    if (ms % 1000 == 0) return std::to_string(ms / 1000) + " s";
    return std::to_string(ms) + " ms";
}

// Sends without blocking and loops over partial sends. It retries on EINTR and stops on EAGAIN or
// any error, so the rest is dropped. MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE.
void SendAll(int socket, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // a client that does not read gets what fitted
        sent += static_cast<std::size_t>(n);
    }
}

}  // namespace

// One connection held by the gate thread. accepted counts toward the time limit and lastRead
// toward the idle limit.
struct ConnectionGate::Waiting {
    int socket = -1;
    Clock::time_point accepted;
    Clock::time_point lastRead;
    std::string bytes;
    std::size_t searched = 0;         // bytes already searched for the head's end
    bool lingering = false;           // answered; read from until closed
    Clock::time_point lingerUntil{};
    std::size_t discarded = 0;
};

// "GET /convert?x=1 HTTP/1.1" gives method "GET" and path "/convert". A line with fewer than two
// spaces leaves both empty. A head without CRLF is read as one line.
void ParseRequestLine(const std::string& head, std::string& method, std::string& path) {
    method.clear();
    path.clear();
    const std::size_t lineEnd = head.find("\r\n");
    const std::string line = head.substr(0, lineEnd);
    const std::size_t firstSpace = line.find(' ');
    if (firstSpace == std::string::npos) return;
    const std::size_t secondSpace = line.find(' ', firstSpace + 1);
    if (secondSpace == std::string::npos) return;
    method = line.substr(0, firstSpace);
    const std::string target = line.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    path = target.substr(0, target.find('?'));
}

ConnectionGate::ConnectionGate(HeadLimits limits, HeadHandler onHead)
    : limits_(limits), onHead_(std::move(onHead)) {
    int wake[2];
    // If pipe2 fails, both ends stay -1 and the destructor closes nothing.
    if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) == 0) {
        wakeRead_ = wake[0];
        wakeWrite_ = wake[1];
    }
    // The thread starts last, after every member it reads is set.
    thread_ = std::thread([this] { Run(); });
}

ConnectionGate::~ConnectionGate() {
    // The thread is joined before the pipe is closed, so Run never polls a closed descriptor.
    Stop();
    if (wakeRead_ >= 0) ::close(wakeRead_);
    if (wakeWrite_ >= 0) ::close(wakeWrite_);
}

// Passes ownership of waiting to the gate thread through admitted_. Once stopping_ is set the
// thread takes nothing more, so the socket is closed and freed here instead.
void ConnectionGate::Hand(Waiting* waiting) {
    {
        std::lock_guard lock(mutex_);
        if (!stopping_) {
            admitted_.push_back(waiting);
            waiting = nullptr;
        }
    }
    if (waiting) {
        ::close(waiting->socket);
        delete waiting;
        return;
    }
    const char wake = 1;
    // The result is ignored: a full non-blocking pipe already holds wake bytes, so the poll wakes
    // anyway.
    [[maybe_unused]] const ssize_t written = ::write(wakeWrite_, &wake, 1);
}

void ConnectionGate::Admit(int socket) {
    const auto now = Clock::now();
    auto* waiting = new Waiting;
    waiting->socket = socket;
    waiting->accepted = waiting->lastRead = now;
    Hand(waiting);
}

void ConnectionGate::Close(int socket) {
    ::shutdown(socket, SHUT_WR);
    auto* waiting = new Waiting;
    waiting->socket = socket;
    waiting->accepted = waiting->lastRead = Clock::now();
    waiting->lingering = true;
    waiting->lingerUntil = Clock::now() + kLinger;
    Hand(waiting);
}

void ConnectionGate::Refuse(int socket, int status, const std::string& message, int retryAfterSeconds) {
    const std::string body = JsonErrorBody(message);
    std::string answer = "HTTP/1.1 " + std::to_string(status) + " " + ReasonOf(status) +
                         "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                         "\r\nConnection: close\r\n";
    // Retry-After is added only for a positive retryAfterSeconds.
    if (retryAfterSeconds > 0) answer += "Retry-After: " + std::to_string(retryAfterSeconds) + "\r\n";
    // The answer must be sent before Close, because Close shuts down writing.
    SendAll(socket, answer + "\r\n" + body);
    Close(socket);
}

void ConnectionGate::Stop() {
    {
        std::lock_guard lock(mutex_);
        // Run checks this flag at the start of each loop and breaks. The byte written below wakes
        // its poll so it gets there promptly.
        stopping_ = true;
    }
    const char wake = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeWrite_, &wake, 1);
    if (thread_.joinable()) thread_.join();
}

bool ConnectionGate::ReadFrom(Waiting& waiting) {
    char buffer[16 << 10];
    const ssize_t got = ::recv(waiting.socket, buffer, sizeof buffer, MSG_DONTWAIT);
    // No data yet: the connection stays watched.
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return false;
    if (waiting.lingering) {
        // While lingering, bytes are counted and thrown away. End of stream, an error, or passing
        // kMaxDiscarded closes the socket.
        if (got > 0 && (waiting.discarded += static_cast<std::size_t>(got)) <= kMaxDiscarded) return false;
        ::close(waiting.socket);
        return true;
    }
    // Zero means the client closed before its head was complete; a negative value is an error.
    // Either way the socket is closed with no answer.
    if (got <= 0) {
        ::close(waiting.socket);
        return true;
    }
    waiting.lastRead = Clock::now();
    waiting.bytes.append(buffer, static_cast<std::size_t>(got));
    // The search restarts 3 bytes before the old end, so a terminator split across reads is still
    // found. If the last read ended in "\r\n\r" at 100 bytes, the search starts at 97.
    const std::size_t end = waiting.bytes.find("\r\n\r\n", waiting.searched >= 3 ? waiting.searched - 3 : 0);
    waiting.searched = waiting.bytes.size();
    // Once the end is found, only the head (end + 4) is measured, so body bytes from the same read
    // do not count. Until then, the whole buffer counts.
    const bool tooLarge = end == std::string::npos ? waiting.bytes.size() > limits_.maxBytes
                                                   : end + 4 > limits_.maxBytes;
    if (tooLarge) {
        const std::size_t kib = limits_.maxBytes >> 10;
        // The buffer's memory is freed before the connection lingers.
        waiting.bytes = std::string();
        Refuse(waiting.socket, 431, "the request's head (its request line and headers) is larger than " +
                                        std::to_string(kib) + " KiB");
        return true;
    }
    if (end == std::string::npos) return false;
    ArrivedHead head;
    head.socket = waiting.socket;
    head.bytes = std::move(waiting.bytes);
    head.accepted = waiting.accepted;
    ParseRequestLine(head.bytes, head.method, head.path);
    // The socket passes to onHead_, which runs on the gate thread; while it runs, no other
    // connection is read.
    onHead_(std::move(head));
    return true;
}

void ConnectionGate::Run() {
    std::vector<std::unique_ptr<Waiting>> connections;
    std::vector<pollfd> watched;
    for (;;) {
        std::vector<Waiting*> arrived;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            arrived.swap(admitted_);
        }
        // Only connections still sending heads count toward maxConnections; lingering ones never
        // do.
        std::size_t heads = static_cast<std::size_t>(std::count_if(
            connections.begin(), connections.end(), [](const auto& waiting) { return !waiting->lingering; }));
        for (Waiting* waiting : arrived) {
            // Over the cap, the entry is freed before Refuse, which hands the same socket back as
            // a new lingering entry that comes through admitted_ on the next round.
            if (!waiting->lingering && heads >= limits_.maxConnections) {
                const int socket = waiting->socket;
                delete waiting;
                // Answered at once: the client may try again soon.
                Refuse(socket, 503, "too many connections at once: try again later", 1);
                continue;
            }
            heads += waiting->lingering ? 0 : 1;
            connections.emplace_back(waiting);
        }

        const auto now = Clock::now();
        // The poll waits at most about one second even when no deadline is nearer.
        auto nearest = now + std::chrono::seconds(1);
        for (auto at = connections.begin(); at != connections.end();) {
            Waiting& waiting = **at;
            // A lingering entry ends at lingerUntil. Any other entry ends at the earlier of its
            // total and idle limits: accepted at 0 s, last byte at 7 s, both limits 10 s, gives an
            // end at 10 s.
            const auto until = waiting.lingering
                                   ? waiting.lingerUntil
                                   : std::min(waiting.accepted + limits_.timeLimit, waiting.lastRead + limits_.idleLimit);
            if (now < until) {
                nearest = std::min(nearest, until);
                ++at;
                continue;
            }
            if (waiting.lingering) {
                ::close(waiting.socket);
            } else {
                // Both cases answer 408; late only chooses which limit the message names.
                const bool late = now >= waiting.accepted + limits_.timeLimit;
                Refuse(waiting.socket, 408,
                       late ? "the request's head was not complete within " + LimitText(limits_.timeLimit)
                            : "the client sent nothing for " + LimitText(limits_.idleLimit));
            }
            at = connections.erase(at);
        }

        // Slot 0 is the wake pipe, so slot k + 1 belongs to connections[k]; the read loop below
        // relies on this order.
        watched.assign(1, pollfd{wakeRead_, POLLIN, 0});
        for (const auto& waiting : connections) watched.push_back({waiting->socket, POLLIN, 0});
        // The extra millisecond lets the poll end just after the nearest deadline rather than just
        // before it, so it does not spin; the wait is at least 1 ms.
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(nearest - now).count() + 1;
        if (::poll(watched.data(), watched.size(), static_cast<int>(std::max<long long>(1, wait))) < 0 &&
            errno != EINTR) {
            // On a poll failure other than EINTR the loop starts over without reading any revents.
            continue;
        }
        if (watched[0].revents != 0) {
            // The pipe is drained until empty so that the next poll does not wake at once.
            char drained[64];
            while (::read(wakeRead_, drained, sizeof drained) > 0) {
            }
        }
        std::vector<std::unique_ptr<Waiting>> kept;
        kept.reserve(connections.size());
        for (std::size_t k = 0; k < connections.size(); ++k) {
            // Connections that ReadFrom is done with are left out; their Waiting is freed, and
            // their socket is already closed or handed on.
            if (watched[k + 1].revents != 0 && ReadFrom(*connections[k])) continue;
            kept.push_back(std::move(connections[k]));
        }
        connections.swap(kept);
    }
    std::vector<Waiting*> left;
    {
        std::lock_guard lock(mutex_);
        // Entries handed over since the last round are collected too, so every socket still held
        // is closed here.
        left.swap(admitted_);
    }
    for (Waiting* waiting : left) connections.emplace_back(waiting);
    for (const auto& waiting : connections) ::close(waiting->socket);
}

}  // namespace slidemint
