// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace slidemint {

// A link found in a line of 8-bit text: its text and where it starts
// (1 for the first character).
struct TveTextLink {
    std::string Text;
    std::size_t Position = 1;
};

// The first e-mail address or file path ("C:\...") of the text. An "@"
// with no "." after it ends the search: then there is no link at all.
std::optional<TveTextLink> FindNextLink(std::string_view text);

// A file path as a launch action names it: "C:\docs\a.pdf" becomes
// "/C/docs/a.pdf"; a path with ".." gets no leading "/".
std::string LaunchPath(std::string_view path);

// The text without leading and trailing blanks.
std::string TrimBlanks(std::string_view text);

}  // namespace slidemint
