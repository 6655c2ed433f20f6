// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/content/content_operators.hpp"

#include "pdf/pdf_format.hpp"

namespace slidemint {

std::string PointText(double x, double y) { return FormatReal(x) + " " + FormatReal(y); }

std::string MoveToText(double x, double y) { return PointText(x, y) + " m"; }

std::string LineToText(double x, double y) { return PointText(x, y) + " l"; }

std::string RectangleText(double x, double y, double width, double height) {
    return PointText(x, y) + " " + PointText(width, height) + " re";
}

std::string ConcatMatrixText(double a, double b, double c, double d, double e, double f) {
    return PointText(a, b) + " " + PointText(c, d) + " " + PointText(e, f) + " cm";
}

std::string CurveText(double x1, double y1, double x2, double y2, double x3, double y3) {
    if (x2 == x3 && y2 == y3) return PointText(x1, y1) + " " + PointText(x3, y3) + " y";
    return PointText(x1, y1) + " " + PointText(x2, y2) + " " + PointText(x3, y3) + " c";
}

std::string LineWidthText(double width) { return FormatReal(width) + " w"; }

std::string FillColorText(std::string_view rgb) { return std::string(rgb) + " rg"; }

std::string StrokeColorText(std::string_view rgb) { return std::string(rgb) + " RG"; }

std::string PatternFillText(std::string_view rgb, std::string_view pattern) {
    return "/CSP cs " + std::string(rgb) + " /" + std::string(pattern) + " scn";
}

std::string PaintXObjectText(std::string_view name) { return "/" + std::string(name) + " Do"; }

}  // namespace slidemint
