// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace slidemint {

// The limits of a request's head: its request line and header lines up to
// the empty line.
struct HeadLimits {
    std::size_t maxBytes = 64 << 10;                  // the whole head; 431 past it
    std::chrono::milliseconds timeLimit{10000};       // from the connection's acceptance; 408 past it
    std::chrono::milliseconds idleLimit{10000};       // without a byte; the connection is closed
    std::size_t maxConnections = 512;                 // connections sending their heads at once
};

// A connection whose head has arrived.
struct ArrivedHead {
    int socket = -1;
    std::string bytes;  // the head, and whatever followed it in the same reads
    std::chrono::steady_clock::time_point accepted;
    std::string method;
    std::string path;   // without the query
};

// Reads the heads of accepted connections on one thread of its own, all at
// once, so that a slow or greedy client holds no connection worker: a
// connection whose head is complete is handed on; one whose head passes
// the size limit gets 431, one that has not sent its head within the time
// limit 408, and each is closed. A client that closes first is dropped. A
// connection refused that way is read from briefly (its bytes thrown away)
// before it is closed, so that the client reads the answer rather than a
// reset.
class ConnectionGate {
public:
    using HeadHandler = std::function<void(ArrivedHead head)>;

    ConnectionGate(HeadLimits limits, HeadHandler onHead);
    ~ConnectionGate();
    ConnectionGate(const ConnectionGate&) = delete;
    ConnectionGate& operator=(const ConnectionGate&) = delete;

    // Takes an accepted socket over. Any thread.
    void Admit(int socket);
    // Writes an answer with a one-line JSON error (and Retry-After when
    // given) and closes the connection after a short linger. Any thread.
    void Refuse(int socket, int status, const std::string& message, int retryAfterSeconds = 0);
    // Closes a connection whose answer was written, after a short linger
    // in which what the client still sends is read and thrown away. Any thread.
    void Close(int socket);
    // Closes every connection still sending its head or lingering and ends
    // the thread; sockets handed over later are closed at once.
    void Stop();

private:
    struct Waiting;
    void Run();
    void Hand(Waiting* waiting);
    // Reads what the connection has; true when it is done with (handed on or closed).
    bool ReadFrom(Waiting& waiting);

    HeadLimits limits_;
    HeadHandler onHead_;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::mutex mutex_;
    std::vector<Waiting*> admitted_;  // new, for the gate's thread to take
    bool stopping_ = false;
    std::thread thread_;
};

// The method and the path (without its query) of a head's request line;
// empty when the line cannot be read.
void ParseRequestLine(const std::string& head, std::string& method, std::string& path);

}  // namespace slidemint
