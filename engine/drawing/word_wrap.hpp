// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace slidemint {

// Width of a text in engine units.
using TextWidthFunction = std::function<double(const std::u16string& text)>;

// Appends `text` to `lines`, word-wrapped: the last line may be
// `firstWidth` wide while the list holds at most one line, every later
// line `followingWidth`. Words end at blanks (a run of blanks stays with
// the word before it), NUL characters (dropped) and line breaks (CR, LF or
// CR LF: the line gets "\r\n" and a new line starts). A word that does not
// fit starts a new line; a word wider than a whole line is cut into pieces
// that fit, each on a line of its own. Text is never appended after a line
// that ends with a line break. A trailing empty line is removed.
// Does nothing when either width is 0 or less. Returns the width of the
// widest line it wrote to.
double WrapWords(const std::u16string& text, std::vector<std::u16string>& lines, const TextWidthFunction& measure,
                 double firstWidth, double followingWidth);

// The line without its leading and trailing blanks and control characters.
std::u16string TrimLine(const std::u16string& line);

}  // namespace slidemint
