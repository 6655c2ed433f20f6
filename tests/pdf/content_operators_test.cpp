// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/content/content_operators.hpp"

#include <gtest/gtest.h>

#include <string>

namespace slidemint {
namespace {

// The bytes every operator writes: the byte tests of whole pages rest on them.
TEST(ContentOperators, WriteTheirOperandsAndNamesExactly) {
    // Each case pairs what an operator function returned with its exact text. Numeric operands are
    // written with four decimals, while the overloads that take strings pass their operands
    // through unchanged, as with "0.3 w".
    const struct {
        // ScaleMatrixText writes literal zeros off the diagonal, and "0 0" when no offset is
        // given.
        std::string text;
        // CurveText switches to the y operator when the second control point equals the end point.
        // ShowTextText adds no escaping, so text that is already escaped comes out as passed, and
        // ShowAdjustedTextText puts a space before the closing bracket.
        const char* expected;
    } cases[] = {
        {SaveStateText(), "q"},
        {RestoreStateText(), "Q"},
        {ConcatMatrixText(1, 0, 0, 1, 10.5, -2), "1.0000 0.0000 0.0000 1.0000 10.5000 -2.0000 cm"},
        {ScaleMatrixText(200, 100, 36, 72.25), "200.0000 0 0 100.0000 36.0000 72.2500 cm"},
        {ScaleMatrixText(20, 10), "20.0000 0 0 10.0000 0 0 cm"},
        {ConcatMatrixText("0 1 -1 0 612 0"), "0 1 -1 0 612 0 cm"},
        {MoveToText(1, 2), "1.0000 2.0000 m"},
        {LineToText(3, 4), "3.0000 4.0000 l"},
        {CurveText(1, 2, 3, 4, 5, 6), "1.0000 2.0000 3.0000 4.0000 5.0000 6.0000 c"},
        {CurveText(1, 2, 5, 6, 5, 6), "1.0000 2.0000 5.0000 6.0000 y"},
        {MoveToText("1.0000 2.0000"), "1.0000 2.0000 m"},
        {LineToText("3.0000 4.0000"), "3.0000 4.0000 l"},
        {CurveToText("1 2", "5 6", "5 6"), "1 2 5 6 5 6 c"},
        {RectangleText(0, 0, 10, 20), "0.0000 0.0000 10.0000 20.0000 re"},
        {PathPaintText(PathPaint::Fill), "f"},
        {PathPaintText(PathPaint::FillEvenOdd), "f*"},
        {PathPaintText(PathPaint::Stroke), "S"},
        {PathPaintText(PathPaint::CloseStroke), "s"},
        {PathPaintText(PathPaint::FillStroke), "B"},
        {PathPaintText(PathPaint::FillStrokeEvenOdd), "B*"},
        {PathPaintText(PathPaint::CloseFillStroke), "b"},
        {PathPaintText(PathPaint::CloseFillStrokeEvenOdd), "b*"},
        {PathPaintText(PathPaint::EndPath), "n"},
        {PathPaintText(PathPaint::ClosePath), "h"},
        {ClipText(false), "W"},
        {ClipText(true), "W*"},
        {FillColorText("1.0000 0.0000 0.0000"), "1.0000 0.0000 0.0000 rg"},
        {StrokeColorText("0.0000 0.0000 1.0000"), "0.0000 0.0000 1.0000 RG"},
        {PatternFillText("0.0000 0.0000 0.0000", "PH"), "/CSP cs 0.0000 0.0000 0.0000 /PH scn"},
        {ColouredPatternFillText("PI"), "/CSP cs /PI scn"},
        {LineWidthText(0.75), "0.7500 w"},
        {LineWidthText("0.3"), "0.3 w"},
        {LineCapText(2), "2 J"},
        {LineJoinText(2), "2 j"},
        {DashPatternText({}, 0), "[]0 d"},
        {DashPatternText({8, 4, 2, 4}, 0), "[8 4 2 4]0 d"},
        {BeginTextText(), "BT"},
        {EndTextText(), "ET"},
        {FontText("F3", 12), "/F3 12.0000 Tf"},
        {FontText("F1", "12"), "/F1 12 Tf"},
        {NoCharSpacingText(), "0 Tc"},
        {NoWordSpacingText(), "0 Tw"},
        {ShowTextText("a\\(b"), "(a\\(b) Tj"},
        {ShowHexTextText("0041"), "<0041> Tj"},
        {ShowAdjustedTextText("(ab)-20(c)0"), "[(ab)-20(c)0 ]TJ"},
        {CharSpacingText(-0.5), "-0.5000 Tc"},
        {WordSpacingText(0), "0.0000 Tw"},
        {HorizontalScalingText(80), "80.0000 Tz"},
        {TextRenderModeText(2), "2 Tr"},
        {TextRiseText(6), "6.0000 Ts"},
        {TextPositionText(72, 700), "72.0000 700.0000 Td"},
        {TextMatrixText(0, 1, -1, 0, 5, 6), "0.0000 1.0000 -1.0000 0.0000 5.0000 6.0000 Tm"},
        {PaintXObjectText("Img0"), "/Img0 Do"},
        {BeginMarkedContentText("Artifact"), "/Artifact BMC"},
        {BeginMarkedContentText("Span", "MC0"), "/Span /MC0 BDC"},
        {EndMarkedContentText(), "EMC"},
        {BeginMarkedContentIdText("Figure", 3), "/Figure <</MCID 3>> BDC"},
    };
    // NoCharSpacingText and NoWordSpacingText write a bare 0, unlike WordSpacingText(0), which
    // gives 0.0000. Dash arrays hold integers with the phase written straight after the bracket.
    // Each failing case reports its own mismatch.
    for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

}  // namespace
}  // namespace slidemint
