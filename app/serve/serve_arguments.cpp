// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/serve/serve_arguments.hpp"

#include <algorithm>
#include <cctype>

namespace slidemint {

namespace {

std::optional<int> PortOf(const std::string& digits) {
    // Allowing at most 5 digits keeps stoi within int range. "65536" passes this check and is
    // refused a few lines below.
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    if (!std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) {
        return std::nullopt;
    }
    // The digit check before this line means stoi cannot throw here.
    const int port = std::stoi(digits);
    if (port > 65535) return std::nullopt;
    return port;
}

// An empty host passes this check, which lets ":PORT" keep the default host.
bool IsHostName(const std::string& host) {
    return std::all_of(host.begin(), host.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '.' || c == '-' || c == '_';
    });
}

bool IsIpv6Literal(const std::string& host) {
    return !host.empty() && std::all_of(host.begin(), host.end(), [](unsigned char c) {
        return std::isxdigit(c) != 0 || c == ':' || c == '.';
    });
}

}  // namespace

std::optional<ListenAddress> ParseListenAddress(const std::string& text) {
    // The last colon splits off the port: in "[::1]:8080" the host is "[::1]" and the port is
    // 8080. An unbracketed "::1:80" leaves "::1" as the host, which IsHostName refuses because of
    // the ':'.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos) return std::nullopt;
    const std::optional<int> port = PortOf(text.substr(colon + 1));
    if (!port) return std::nullopt;
    std::string host = text.substr(0, colon);
    // Only a host wrapped in brackets is checked as an IPv6 literal. "[]" gives an empty host,
    // which IsIpv6Literal refuses.
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
        if (!IsIpv6Literal(host)) return std::nullopt;
    } else if (!IsHostName(host)) {
        return std::nullopt;
    }
    ListenAddress address;
    // With no host written, the struct's default host stays.
    if (!host.empty()) address.host = host;
    address.port = *port;
    return address;
}

std::string ListenAddressText(const ListenAddress& address) {
    // Any host holding a ':' is written back in brackets, so the text parses again to the same
    // address.
    const bool ipv6 = address.host.find(':') != std::string::npos;
    return (ipv6 ? "[" + address.host + "]" : address.host) + ":" + std::to_string(address.port);
}

}  // namespace slidemint
