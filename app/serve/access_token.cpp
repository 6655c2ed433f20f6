// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/serve/access_token.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "app/serve/serve_error.hpp"

namespace slidemint {

namespace {

// The same six characters serve both to trim the token and to reject a token that holds white
// space inside it.
constexpr std::string_view kWhiteSpace = " \t\r\n\f\v";

// Returns a view into the given text, so it lives only as long as that text; " ab \n" gives "ab",
// and text of white space alone gives an empty view.
std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kWhiteSpace);
    return text.substr(first, last - first + 1);
}

}  // namespace

std::string ReadAccessToken(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // errno from the failed open supplies the cause in the message.
    if (!file) throw ServeError("the token file " + path + " cannot be read: " + std::strerror(errno));
    std::ostringstream content;
    content << file.rdbuf();
    // Checked after the copy, since a read error shows only once the stream has been drained.
    if (file.bad()) throw ServeError("the token file " + path + " cannot be read");
    const std::string token(Trimmed(content.str()));
    if (token.empty()) throw ServeError("the token file " + path + " holds no token");
    // After trimming, any white space left lies between words, as in "abc def".
    if (token.find_first_of(kWhiteSpace) != std::string::npos) {
        throw ServeError("the token file " + path + " holds more than one word");
    }
    return token;
}

bool TokensEqual(std::string_view given, std::string_view expected) {
    // Every byte of the longer text is looked at, whatever the shorter holds.
    const std::size_t length = std::max(given.size(), expected.size());
    // A length mismatch starts as a difference, because the shorter text is padded with zeros and
    // "ab" against "ab\0" would otherwise compare equal.
    unsigned char difference = given.size() == expected.size() ? 0 : 1;
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char a = i < given.size() ? static_cast<unsigned char>(given[i]) : 0;
        const unsigned char b = i < expected.size() ? static_cast<unsigned char>(expected[i]) : 0;
        difference = static_cast<unsigned char>(difference | (a ^ b));
    }
    return difference == 0;
}

bool AuthorizationShowsToken(std::string_view header, std::string_view token) {
    constexpr std::string_view kScheme = "Bearer ";
    if (header.size() < kScheme.size()) return false;
    bool schemeMatches = true;
    for (std::size_t i = 0; i < kScheme.size(); ++i) {
        // All seven bytes are compared without stopping early, ignoring case, so "bearer x" is
        // accepted.
        schemeMatches = schemeMatches && std::tolower(static_cast<unsigned char>(header[i])) ==
                                             std::tolower(static_cast<unsigned char>(kScheme[i]));
    }
    // The token is compared even when the scheme fails, and surrounding white space is trimmed
    // first, so "Bearer  tok " matches "tok".
    const bool tokenMatches = TokensEqual(Trimmed(header.substr(kScheme.size())), token);
    return schemeMatches && tokenMatches;
}

}  // namespace slidemint
