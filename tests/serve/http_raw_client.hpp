// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

namespace slidemint {

// A client that writes exactly the bytes a test gives, for the requests a
// well-behaved client library would not send: half heads, false lengths.
class RawClient {
public:
    explicit RawClient(int port) {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // A guard against a hanging test only; no test waits this long.
        timeval guard{30, 0};
        ::setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof guard);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { ::close(socket_); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Connected() const { return connected_; }

    void Send(const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(socket_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<std::size_t>(n);
        }
    }

    // Everything the server sends until it closes the connection; closed
    // tells whether it did (rather than the guard running out).
    std::string ReadUntilClosed(bool& closed) {
        std::string received;
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::recv(socket_, buffer, sizeof buffer, 0);
            if (n > 0) {
                received.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            closed = n == 0 || errno == ECONNRESET;
            return received;
        }
    }

    // One answer: its head and as many body bytes as its Content-Length says.
    std::string ReadAnswer() {
        std::string received;
        char buffer[4096];
        for (;;) {
            const std::size_t headEnd = received.find("\r\n\r\n");
            if (headEnd != std::string::npos) {
                const std::size_t lengthAt = received.find("Content-Length: ");
                const std::size_t length =
                    lengthAt < headEnd ? std::stoul(received.substr(lengthAt + 16)) : 0;
                if (received.size() >= headEnd + 4 + length) return received;
            }
            const ssize_t n = ::recv(socket_, buffer, sizeof buffer, 0);
            if (n <= 0) return received;
            received.append(buffer, static_cast<std::size_t>(n));
        }
    }

    // True while the server has neither closed the connection nor sent
    // anything on it.
    bool StillOpenAndSilent() {
        char byte;
        const ssize_t n = ::recv(socket_, &byte, 1, MSG_DONTWAIT | MSG_PEEK);
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }

    // Sends bytes one at a time, waiting pause between them, until the
    // server closes the connection or the bytes run out.
    template <class Duration>
    void Trickle(const std::string& bytes, Duration pause) {
        for (char byte : bytes) {
            if (::send(socket_, &byte, 1, MSG_NOSIGNAL) <= 0) return;
            std::this_thread::sleep_for(pause);
        }
    }

private:
    int socket_ = -1;
    bool connected_ = false;
};

}  // namespace slidemint
