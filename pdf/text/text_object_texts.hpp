// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/drawing_state.hpp"
#include "engine/geometry.hpp"

namespace slidemint {

// The four corners of a text's background box in PDF coordinates.
struct TveTextBox {
    TvePoint TopLeft;
    TvePoint TopRight;
    TvePoint BottomRight;
    TvePoint BottomLeft;
};

// The fill of the background box: "\r\nq\r\n" + rgb + " rg " + path + " f\r\nQ"
// for a solid brush, the same with "/CSP cs rgb /pattern scn n" for a hatch
// (a non-empty pattern name), nothing for a clear brush.
std::string TextBackgroundText(const TveTextBox& box, bool clear, std::string_view rgb, std::string_view pattern);

// "0 Tr", "1 Tr" or "2 Tr", then " size/2 Ts" for superscript and
// " -size/2 Ts" for subscript.
std::string TextEffectsText(const TveTextEffects& effects, double fontSize);

// The groups of a TJ array: the characters of an escaped literal string
// (a backslash and the character after it count as one) collect into a
// group up to a character whose number is not 0, and after the last one;
// each group is "(...)" followed by that character's number.
std::string TextAdvanceGroups(std::string_view escaped, const std::vector<double>& numbers);

// A number of a TJ array: the shortest form of up to 15 significant digits.
std::string AdvanceNumberText(double value);

// An underline or strikeout: "\r\nq\r\n" + rgb + " RG " + width " w " x1 y1 " m "
// x2 y2 " l S\r\nQ".
std::string TextDecorationText(std::string_view rgb, double thickness, TvePoint from, TvePoint to);

}  // namespace slidemint
