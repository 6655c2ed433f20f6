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
    // The whole body of a /convert request must arrive within this.
    std::chrono::milliseconds uploadTimeout{300000};
    std::size_t workers = 8;                   // connections served at once
    std::size_t waitingConnections = 8;        // accepted, waiting for a worker
    int retryAfterSeconds = 5;                 // the Retry-After of 429 and 503
    std::string version;                       // what /version tells
};

}  // namespace slidemint
