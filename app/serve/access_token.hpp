// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace slidemint {

// The token a client must show, read from a file: its text with the
// surrounding white space trimmed. Throws ServeError naming the file when
// it cannot be read or holds no token.
std::string ReadAccessToken(const std::string& path);

// True when the two texts are equal. The time taken depends on their
// lengths only, never on where they first differ, so that a client cannot
// find the token byte by byte by timing the answers.
bool TokensEqual(std::string_view given, std::string_view expected);

// True when an "Authorization: Bearer TOKEN" header value shows the token.
bool AuthorizationShowsToken(std::string_view header, std::string_view token);

}  // namespace slidemint
