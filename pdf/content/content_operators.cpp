// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/content/content_operators.hpp"

#include "pdf/pdf_format.hpp"

namespace slidemint {

// Most numeric operators are built from this pair, so every coordinate goes through FormatReal
// once.
std::string PointText(double x, double y) { return FormatReal(x) + " " + FormatReal(y); }

std::string MoveToText(double x, double y) { return PointText(x, y) + " m"; }

std::string LineToText(double x, double y) { return PointText(x, y) + " l"; }

// These overloads take operands that are already formatted and add only the operator, so nothing
// is passed through FormatReal again.
std::string MoveToText(std::string_view point) { return std::string(point) + " m"; }

std::string LineToText(std::string_view point) { return std::string(point) + " l"; }

std::string CurveToText(std::string_view control1, std::string_view control2, std::string_view end) {
    return std::string(control1) + " " + std::string(control2) + " " + std::string(end) + " c";
}

// The rectangle's corner and its size are two PointText pairs: x y first, then width height.
std::string RectangleText(double x, double y, double width, double height) {
    return PointText(x, y) + " " + PointText(width, height) + " re";
}

std::string ConcatMatrixText(double a, double b, double c, double d, double e, double f) {
    return PointText(a, b) + " " + PointText(c, d) + " " + PointText(e, f) + " cm";
}

std::string ConcatMatrixText(std::string_view matrix) { return std::string(matrix) + " cm"; }

std::string CurveText(double x1, double y1, double x2, double y2, double x3, double y3) {
    // The test is exact floating-point equality. For example, CurveText(1, 2, 5, 6, 5, 6) writes
    // the operands 1 2 5 6 followed by "y" and drops the repeated point. Any difference, however
    // small, keeps the full "c" form.
    if (x2 == x3 && y2 == y3) return PointText(x1, y1) + " " + PointText(x3, y3) + " y";
    return PointText(x1, y1) + " " + PointText(x2, y2) + " " + PointText(x3, y3) + " c";
}

std::string LineWidthText(double width) { return FormatReal(width) + " w"; }

std::string LineWidthText(std::string_view width) { return std::string(width) + " w"; }

std::string LineCapText(int cap) { return std::to_string(cap) + " J"; }

std::string LineJoinText(int join) { return std::to_string(join) + " j"; }

std::string FillColorText(std::string_view rgb) { return std::string(rgb) + " rg"; }

std::string StrokeColorText(std::string_view rgb) { return std::string(rgb) + " RG"; }

std::string PatternFillText(std::string_view rgb, std::string_view pattern) {
    // The colour space is set first, and the rgb components come before the pattern name, because
    // an uncoloured pattern takes its colour as operands of scn.
    return "/CSP cs " + std::string(rgb) + " /" + std::string(pattern) + " scn";
}

std::string PaintXObjectText(std::string_view name) { return "/" + std::string(name) + " Do"; }

std::string SaveStateText() { return "q"; }

std::string RestoreStateText() { return "Q"; }

std::string PathPaintText(PathPaint paint) {
    switch (paint) {
    case PathPaint::Fill: return "f";
    case PathPaint::FillEvenOdd: return "f*";
    case PathPaint::Stroke: return "S";
    case PathPaint::CloseStroke: return "s";
    case PathPaint::FillStroke: return "B";
    case PathPaint::FillStrokeEvenOdd: return "B*";
    case PathPaint::CloseFillStroke: return "b";
    case PathPaint::CloseFillStrokeEvenOdd: return "b*";
    case PathPaint::EndPath: return "n";
    case PathPaint::ClosePath: return "h";
    }
    // Only a value cast outside the enum reaches this return. It yields "n", which ends the path
    // without painting it.
    return "n";
}

std::string ClipText(bool evenOdd) { return evenOdd ? "W*" : "W"; }

std::string ScaleMatrixText(double width, double height, double x, double y) {
    // The matrix is [w 0 0 h x y]: scaling followed by translation, with no rotation or skew.
    return FormatReal(width) + " 0 0 " + FormatReal(height) + " " + PointText(x, y) + " cm";
}

std::string ScaleMatrixText(double width, double height) {
    return FormatReal(width) + " 0 0 " + FormatReal(height) + " 0 0 cm";
}

std::string ColouredPatternFillText(std::string_view pattern) { return "/CSP cs /" + std::string(pattern) + " scn"; }

std::string DashPatternText(std::initializer_list<int> dashes, int phase) {
    std::string text = "[";
    // text.size() is 1 until the first number is added, so blanks go only between numbers. {3, 2}
    // with phase 0 gives "[3 2]0 d"; an empty list gives "[]0 d".
    for (int dash : dashes) text += (text.size() > 1 ? " " : "") + std::to_string(dash);
    return text + "]" + std::to_string(phase) + " d";
}

std::string BeginTextText() { return "BT"; }

std::string EndTextText() { return "ET"; }

std::string FontText(std::string_view name, double size) {
    return "/" + std::string(name) + " " + FormatReal(size) + " Tf";
}

std::string FontText(std::string_view name, std::string_view size) {
    return "/" + std::string(name) + " " + std::string(size) + " Tf";
}

// The zeros are written literally instead of through FormatReal.
std::string NoCharSpacingText() { return "0 Tc"; }

std::string NoWordSpacingText() { return "0 Tw"; }

std::string CharSpacingText(double spacing) { return FormatReal(spacing) + " Tc"; }

std::string WordSpacingText(double spacing) { return FormatReal(spacing) + " Tw"; }

std::string HorizontalScalingText(double percent) { return FormatReal(percent) + " Tz"; }

std::string TextRenderModeText(int mode) { return std::to_string(mode) + " Tr"; }

std::string TextRiseText(double rise) { return FormatReal(rise) + " Ts"; }

std::string TextPositionText(double x, double y) { return PointText(x, y) + " Td"; }

std::string TextMatrixText(double a, double b, double c, double d, double e, double f) {
    return PointText(a, b) + " " + PointText(c, d) + " " + PointText(e, f) + " Tm";
}

// The operand is wrapped in parentheses as it stands and nothing is escaped here, so the caller
// must pass text that is already escaped.
std::string ShowTextText(std::string_view escaped) { return "(" + std::string(escaped) + ") Tj"; }

std::string ShowHexTextText(std::string_view hex) { return "<" + std::string(hex) + "> Tj"; }

// The blank before "]" is added here, so groups needs no trailing separator.
std::string ShowAdjustedTextText(std::string_view groups) { return "[" + std::string(groups) + " ]TJ"; }

std::string BeginMarkedContentText(std::string_view tag) { return "/" + std::string(tag) + " BMC"; }

std::string BeginMarkedContentText(std::string_view tag, std::string_view properties) {
    return "/" + std::string(tag) + " /" + std::string(properties) + " BDC";
}

std::string EndMarkedContentText() { return "EMC"; }

std::string BeginMarkedContentIdText(std::string_view tag, int mcid) {
    // The MCID sits in an inline property dictionary, linking this content to a structure element
    // by number.
    return "/" + std::string(tag) + " <</MCID " + std::to_string(mcid) + ">> BDC";
}

}  // namespace slidemint
