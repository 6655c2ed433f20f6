// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace slidemint {

// Texts of single content-stream operators with their operands, for a page
// or a form XObject alike (TvePageContent or any stream text). Numbers
// go through FormatReal and operands are separated by single blanks; the
// caller places the separators between operators. Coordinates
// are PDF coordinates.

// "x y"
std::string PointText(double x, double y);
// "x y m", "x y l"
std::string MoveToText(double x, double y);
std::string LineToText(double x, double y);
// The same from the text of points ("x y") already made: "p m", "p l" and
// "p1 p2 p3 c" (always with both control points).
std::string MoveToText(std::string_view point);
std::string LineToText(std::string_view point);
std::string CurveToText(std::string_view control1, std::string_view control2, std::string_view end);
// "x y w h re"
std::string RectangleText(double x, double y, double width, double height);
// "a b c d e f cm"
std::string ConcatMatrixText(double a, double b, double c, double d, double e, double f);
// matrix + " cm" for the six numbers as written already.
std::string ConcatMatrixText(std::string_view matrix);
// "x1 y1 x2 y2 x3 y3 c", or "x1 y1 x3 y3 y" when the second control point is
// the end point.
std::string CurveText(double x1, double y1, double x2, double y2, double x3, double y3);
// "w w"; from a width as written already; "cap J", "join j".
std::string LineWidthText(double width);
std::string LineWidthText(std::string_view width);
std::string LineCapText(int cap);
std::string LineJoinText(int join);
// rgb + " rg", rgb + " RG" (rgb as ColorToRGBText gives it)
std::string FillColorText(std::string_view rgb);
std::string StrokeColorText(std::string_view rgb);
// "/CSP cs " + rgb + " /" + pattern + " scn": fill with an uncoloured
// pattern in the pattern colour space of the shared resources.
std::string PatternFillText(std::string_view rgb, std::string_view pattern);
// "/name Do"
std::string PaintXObjectText(std::string_view name);


// Graphics state: "q", "Q".
std::string SaveStateText();
std::string RestoreStateText();

// How a path is painted (or ended without painting): the operators f, f*, S,
// s, B, B*, b, b*, n and the closing h.
enum class PathPaint { Fill, FillEvenOdd, Stroke, CloseStroke, FillStroke, FillStrokeEvenOdd,
                       CloseFillStroke, CloseFillStrokeEvenOdd, EndPath, ClosePath };
std::string PathPaintText(PathPaint paint);
// "W" or "W*": the current path becomes the clip (ended by a PathPaint).
std::string ClipText(bool evenOdd);

// "w 0 0 h x y cm": scaling by w and h, then a move to (x, y) (the unit
// square of an image onto its rectangle); without a move, "w 0 0 h 0 0 cm".
std::string ScaleMatrixText(double width, double height, double x, double y);
std::string ScaleMatrixText(double width, double height);

// "/CSP cs /pattern scn": fill with a coloured pattern of the shared
// resources' pattern colour space.
std::string ColouredPatternFillText(std::string_view pattern);

// "[d1 d2 ...]phase d": dash lengths and phase as whole numbers.
std::string DashPatternText(std::initializer_list<int> dashes, int phase);

// Text objects and their state: "BT", "ET", "/name size Tf", "v Tc",
// "v Tw", "v Tz", "mode Tr", "v Ts", "x y Td", "a b c d e f Tm".
std::string BeginTextText();
std::string EndTextText();
std::string FontText(std::string_view name, double size);
// "/name size Tf" with the size as written already (a whole number, say).
std::string FontText(std::string_view name, std::string_view size);
// "0 Tc", "0 Tw": spacing switched off, written as whole zeros.
std::string NoCharSpacingText();
std::string NoWordSpacingText();
std::string CharSpacingText(double spacing);
std::string WordSpacingText(double spacing);
std::string HorizontalScalingText(double percent);
std::string TextRenderModeText(int mode);
std::string TextRiseText(double rise);
std::string TextPositionText(double x, double y);
std::string TextMatrixText(double a, double b, double c, double d, double e, double f);
// Showing text: "(escaped) Tj", "<hex> Tj", and "[groups ]TJ" for groups of
// strings and adjustments as TextAdvanceGroups writes them.
std::string ShowTextText(std::string_view escaped);
std::string ShowHexTextText(std::string_view hex);
std::string ShowAdjustedTextText(std::string_view groups);

// Marked content: "/tag BMC", "/tag /properties BDC", "EMC".
std::string BeginMarkedContentText(std::string_view tag);
std::string BeginMarkedContentText(std::string_view tag, std::string_view properties);
std::string EndMarkedContentText();
// "/tag <</MCID id>> BDC": content that a structure element owns.
std::string BeginMarkedContentIdText(std::string_view tag, int mcid);

}  // namespace slidemint
