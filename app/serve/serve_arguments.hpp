// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <optional>
#include <string>

namespace slidemint {

// Where the service listens: a host name or address and a port (0: any free
// port).
struct ListenAddress {
    std::string host = "127.0.0.1";
    int port = 3000;
    bool operator==(const ListenAddress&) const = default;
};

// What `slidemint serve` was asked for.
struct ServeArguments {
    ListenAddress listen;
    int offices = 2;                     // office processes converting at once
    int queueCap = 16;                   // requests waiting for an office, at most
    double requestTimeoutSeconds = 30;   // a request's deadline, queue wait included
    double callTimeoutSeconds = 60;      // each office call
    double startTimeoutSeconds = 120;    // each office start
    int maxUploadMegabytes = 100;        // the largest request body
    int restartAfter = 10;               // conversions before an office is restarted; 0: never
    std::string tokenFile;               // empty: no token asked for
    double drainDelaySeconds = 5;        // after SIGTERM: /ready 503, requests still taken
};

// "HOST:PORT", "[IPV6]:PORT" or ":PORT" (the default host); nothing when the
// text is not such an address or the port is not 0 to 65535.
std::optional<ListenAddress> ParseListenAddress(const std::string& text);

// The text form of an address, as ParseListenAddress reads it.
std::string ListenAddressText(const ListenAddress& address);

}  // namespace slidemint
