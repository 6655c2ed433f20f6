// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace slidemint {

// The one-line JSON body of a refused request, {"error": "MESSAGE"} and a
// line end. Quotes, backslashes and control characters are escaped; bytes
// that are not UTF-8 become U+FFFD, so the body is always valid JSON.
std::string JsonErrorBody(std::string_view message);

// The text as the contents of a JSON string (without the quotes).
std::string JsonEscaped(std::string_view text);

}  // namespace slidemint
