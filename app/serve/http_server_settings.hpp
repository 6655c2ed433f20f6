// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace slidemint {

// How the HTTP server bounds its clients.
struct HttpServerSettings {
    std::size_t maxUploadBytes = std::size_t{100} << 20;  // a request body, at most
    std::string token;                                  // asked of /convert; empty: none
    // Each read and each write on a connection must go on within these; a
    // client that stalls longer is cut off.
    std::chrono::milliseconds readTimeout{20000};
    std::chrono::milliseconds writeTimeout{20000};
    // A request's head (request line and headers) must arrive within this
    // from the connection's acceptance, and be at most maxHeadBytes (431).
    std::chrono::milliseconds headTimeout{10000};
    std::size_t maxHeadBytes = 64 << 10;
    std::size_t maxHeadConnections = 512;      // connections sending their heads at once
    // The body of a /convert request must have arrived within this from the
    // connection's acceptance (408 past it).
    std::chrono::milliseconds uploadTimeout{300000};
    std::size_t workers = 8;                   // requests served at once, bodies read at once among them
    std::size_t waitingConnections = 8;        // heads arrived, waiting for a worker; 503 past them
    std::size_t probeWorkers = 2;              // /health, /ready, /metrics and /version, served apart
    // Drain: how long /ready answers 503 while requests are still taken.
    std::chrono::milliseconds drainDelay{0};
    int retryAfterSeconds = 5;                 // the Retry-After of 429 and 503
    std::string version;                       // what /version tells
    // Parent of the requests' private folders; empty: the system's temporary folder.
    std::string workFolder;
};

}  // namespace slidemint
