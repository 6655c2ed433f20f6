// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace slidemint {

// Texts of single content-stream operators with their operands, numbers
// through FormatReal and operands separated by single blanks. Coordinates
// are PDF coordinates.

// "x y"
std::string PointText(double x, double y);
// "x y m", "x y l"
std::string MoveToText(double x, double y);
std::string LineToText(double x, double y);
// "x y w h re"
std::string RectangleText(double x, double y, double width, double height);
// "a b c d e f cm"
std::string ConcatMatrixText(double a, double b, double c, double d, double e, double f);
// "x1 y1 x2 y2 x3 y3 c", or "x1 y1 x3 y3 y" when the second control point is
// the end point.
std::string CurveText(double x1, double y1, double x2, double y2, double x3, double y3);
// "w w"
std::string LineWidthText(double width);
// rgb + " rg", rgb + " RG" (rgb as ColorToRGBText gives it)
std::string FillColorText(std::string_view rgb);
std::string StrokeColorText(std::string_view rgb);
// "/CSP cs " + rgb + " /" + pattern + " scn": fill with an uncoloured
// pattern in the pattern colour space of the shared resources.
std::string PatternFillText(std::string_view rgb, std::string_view pattern);
// "/name Do"
std::string PaintXObjectText(std::string_view name);

}  // namespace slidemint
