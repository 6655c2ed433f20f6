// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "drawing_support.hpp"

namespace slidemint {
namespace {

using testing::bitmapOf;
using testing::DrawingEngine;
using testing::FixedEnvironment;

// NaN and infinity are used to build coordinates that must be rejected rather than recorded.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// GateEngine only exposes SetEngineCapabilities, so a test can withdraw one capability bit before
// drawing.
class GateEngine : public DrawingEngine {
public:
    // Bits are given as capability flags. Any bit left out makes the engine refuse that kind of
    // item.
    void acceptOnly(std::uint16_t bits) { SetEngineCapabilities(bits); }
};

using Operation = std::function<void(DrawingEngine&)>;

// Each entry pairs one drawing call with the render item kind it produces. The kind selects the
// capability bit and the ItemsToRender member that gate it.
struct KindOperation {
    const char* name;
    TveRenderItem kind;
    Operation draw;
};

// Built once and shared by every test. The point list is a function-local static, so the lambdas
// reach it without capturing anything.
const std::vector<KindOperation>& everyOperation() {
    static const std::vector<TvePoint> points{{10, 10}, {20, 10}, {20, 20}, {10, 20}};
    static const std::vector<KindOperation> operations{
        {"TextOut", irText, [](DrawingEngine& e) { e.TextOut(10, 10, u"a"); }},
        {"TextRect", irText, [](DrawingEngine& e) { e.TextRect({0, 0, 5, 5}, 10, 10, u"a"); }},
        {"TextBox", irText, [](DrawingEngine& e) { e.TextBox({10, 10, 50, 50}, u"a", haLeft, vaTop); }},
        {"FormattedTextOut", irText, [](DrawingEngine& e) { e.FormattedTextOut(10, 10, u"<b>a"); }},
        {"TextOutPerChar", irText, [](DrawingEngine& e) { e.TextOutPerChar(u"ab", 1, 10, 10); }},
        {"paragraph", irText,
         [](DrawingEngine& e) {
             // A paragraph only counts as drawn once EndPara closes it, so the whole Begin/Add/End
             // sequence is one operation.
             e.BeginPara();
             e.AddParagraphText(u"a");
             e.EndPara();
         }},
        {"table", irText,
         [](DrawingEngine& e) {
             // One column, one row and one cell make the smallest table that records text.
             e.BeginTable(1, 10, 10);
             e.NewRow(20);
             e.SetCellText(0, u"a");
             e.EndTable();
         }},
        {"DrawImageStream", irImage, [](DrawingEngine& e) { e.DrawImageStream({10, 10, 20, 20}, 1, {0xFF}, 1); }},
        {"DrawGraphic", irImage, [](DrawingEngine& e) { e.DrawGraphic({10, 10, 20, 20}, bitmapOf(1, 1)); }},
        {"DrawImageAt", irImage, [](DrawingEngine& e) { e.DrawImageAt(bitmapOf(1, 1), 10, 10); }},
        {"Line", irShape, [](DrawingEngine& e) { e.Line(10, 10, 20, 20); }},
        {"Rectangle", irShape, [](DrawingEngine& e) { e.Rectangle(true, 10, 10, 20, 20); }},
        {"RoundRect", irShape, [](DrawingEngine& e) { e.RoundRect(true, 10, 10, 20, 20, 3, 3); }},
        {"Ellipse", irShape, [](DrawingEngine& e) { e.Ellipse(false, 10, 10, 20, 20); }},
        {"Polygon", irShape, [](DrawingEngine& e) { e.Polygon(points, 3, true); }},
        {"Polyline", irShape, [](DrawingEngine& e) { e.Polyline(points, 3); }},
        {"Arc", irShape, [](DrawingEngine& e) { e.Arc(10, 10, 20, 20, 10, 15, 20, 15); }},
        {"Pie", irShape, [](DrawingEngine& e) { e.Pie(true, 10, 10, 20, 20, 10, 15, 20, 15); }},
        {"Chord", irShape, [](DrawingEngine& e) { e.Chord(true, 10, 10, 20, 20, 10, 15, 20, 15); }},
        {"PolyBezier", irShape, [](DrawingEngine& e) { e.PolyBezier(points, 3); }},
    };
    return operations;
}

class ShapeRecordingTest : public FixedEnvironment {};

// Nothing is recorded outside a document, for a kind the engine does not
// accept, or for a kind ItemsToRender leaves out.
TEST_F(ShapeRecordingTest, CommonGate) {
    // Indexed by op.kind, so the entries follow the order irText, irImage, irShape.
    static constexpr std::uint16_t capabilityOf[] = {capability::AcceptsText, capability::AcceptsImages,
                                                     capability::AcceptsShapes};
    for (const KindOperation& op : everyOperation()) {
        {
            GateEngine engine;
            op.draw(engine);  // no document: nothing, no failure
            engine.BeginDoc();
            // Nothing may have been recorded by the draw made before BeginDoc, or by BeginDoc
            // itself.
            EXPECT_TRUE(engine.recorded().empty()) << op.name;
            op.draw(engine);
            EXPECT_FALSE(engine.recorded().empty()) << op.name << " accepted";
            engine.EndDoc();
        }
        {
            GateEngine engine;
            // Every base capability except the one this operation's kind needs.
            engine.acceptOnly(capability::BaseEngine & ~capabilityOf[op.kind]);
            engine.BeginDoc();
            op.draw(engine);
            EXPECT_TRUE(engine.recorded().empty()) << op.name << " without the capability";
            engine.EndDoc();
        }
        {
            GateEngine engine;
            // Starts from all three kinds and removes just this operation's kind, so only the
            // ItemsToRender filter can block it.
            engine.ItemsToRender = TveRenderItems{irText, irImage, irShape};
            engine.ItemsToRender.exclude(op.kind);
            engine.BeginDoc();
            op.draw(engine);
            EXPECT_TRUE(engine.recorded().empty()) << op.name << " left out of ItemsToRender";
            engine.EndDoc();
        }
    }
}

// With margins left 50, top 20 and bottom 30, the points are shifted into the area and held inside
// it. Y 5 shifts by the top margin to 25, x -100 is held at 50, and the far end is held at x 1000
// and y 800 minus 30, which is 770.
TEST_F(ShapeRecordingTest, ShapePointsAreClampedIntoTheArea) {
    DrawingEngine engine;
    engine.Page().SetLeftMargin(50);
    engine.Page().SetTopMargin(20);
    engine.Page().SetBottomMargin(30);
    engine.BeginDoc();
    engine.Line(-100, 5, 2000, 2000);
    // With rpPage the margins are no longer added. The point (-10,-10) is only held at the page
    // edge, (0,0), and (10,10) passes through unchanged.
    engine.SetReferencePoint(rpPage);
    engine.Line(-10, -10, 10, 10);
    const auto& clamped = engine.recordedAt<TveShapeItem>(0);
    EXPECT_EQ(clamped.Points, (std::vector<TvePoint>{{50, 25}, {1000, 770}}));
    const auto& line = engine.recordedAt<TveShapeItem>(1);
    EXPECT_EQ(line.Kind, skLine);
    EXPECT_EQ(line.Points, (std::vector<TvePoint>{{0, 0}, {10, 10}}));
    engine.EndDoc();
}

// Checks, for each shape call, the recorded kind, how many points it keeps and whether a brush is
// stored.
TEST_F(ShapeRecordingTest, KindsPointsAndBrushes) {
    struct Case {
        const char* name;
        Operation draw;
        TveShapeKind kind;
        std::size_t points;
        bool brush;
    };
    const std::vector<TvePoint> five{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};
    // RoundRect keeps a third point for the corner size. Arc, chord and pie keep two box corners
    // plus start and end. A polygon takes points up to the given last index, so 2 gives three
    // points and 99 is cut to the five that exist. PolyBezier(five, 3) keeps four.
    const Case cases[] = {
        {"line", [](DrawingEngine& e) { e.Line(1, 2, 3, 4); }, skLine, 2, false},
        {"unfilled rectangle", [](DrawingEngine& e) { e.Rectangle(false, 1, 2, 3, 4); }, skRectangle, 2, false},
        {"filled rectangle", [](DrawingEngine& e) { e.Rectangle(true, 1, 2, 3, 4); }, skRectangle, 2, true},
        {"round rect", [](DrawingEngine& e) { e.RoundRect(true, 1, 2, 3, 4, 5, 6); }, skRoundRect, 3, true},
        {"ellipse", [](DrawingEngine& e) { e.Ellipse(true, 1, 2, 3, 4); }, skEllipse, 2, true},
        {"polygon", [&](DrawingEngine& e) { e.Polygon(five, 2, true); }, skPolygon, 3, true},
        {"polygon, last index past the array", [&](DrawingEngine& e) { e.Polygon(five, 99, false); }, skPolygon, 5,
         false},
        {"polyline", [&](DrawingEngine& e) { e.Polyline(five, 4); }, skPolyline, 5, false},
        {"arc", [](DrawingEngine& e) { e.Arc(1, 2, 3, 4, 5, 6, 7, 8); }, skArc, 4, false},
        {"chord", [](DrawingEngine& e) { e.Chord(true, 1, 2, 3, 4, 5, 6, 7, 8); }, skChord, 4, true},
        {"pie", [](DrawingEngine& e) { e.Pie(false, 1, 2, 3, 4, 5, 6, 7, 8); }, skPie, 4, false},
        {"poly-Bezier", [&](DrawingEngine& e) { e.PolyBezier(five, 3); }, skPolyBezier, 4, false},
    };
    for (const Case& c : cases) {
        DrawingEngine engine;
        engine.BeginDoc();
        // Pen and brush are changed again right after drawing, so the expected bsCross and width 4
        // show that the item holds the values in effect at the call.
        engine.Brush().Style = bsCross;
        engine.Pen().Width = 4;
        c.draw(engine);
        engine.Brush().Style = bsSolid;
        engine.Pen().Width = 1;
        ASSERT_EQ(engine.recorded().size(), 1u) << c.name;
        const auto& shape = engine.recordedAt<TveShapeItem>(0);
        EXPECT_EQ(shape.Kind, c.kind) << c.name;
        EXPECT_EQ(shape.Points.size(), c.points) << c.name;
        EXPECT_EQ(shape.Pen.Width, 4) << c.name;
        // Only filled calls store a brush. Unfilled ones and open figures have none.
        EXPECT_EQ(shape.Brush.has_value(), c.brush) << c.name;
        if (c.brush) {
            EXPECT_EQ(shape.Brush->Style, bsCross) << c.name;
        }
        engine.EndDoc();
    }
}

// With muPixels at an input resolution of 192 on a 96 PPI screen, lengths
// halve; the corner size is converted too, but neither offset nor clamped.
TEST_F(ShapeRecordingTest, RoundRectCornerIsConvertedLikeTheCorners) {
    DrawingEngine engine;
    engine.InputXRes = 192;
    engine.InputYRes = 192;
    engine.Page().SetLeftMargin(100);
    engine.BeginDoc();
    engine.RoundRect(false, 0, 0, 40, 80, 20, 3000);
    // Worked through: x 40 halves to 20 and gains the left margin to 120, y 80 halves to 40, and
    // the corner 20,3000 halves to 10,1500 without margin or clamping.
    EXPECT_EQ(engine.recordedAt<TveShapeItem>(0).Points, (std::vector<TvePoint>{{100, 0}, {120, 40}, {10, 1500}}));
    engine.EndDoc();
}

// Each case must leave nothing recorded. A last index of 0 or -1 gives one or no point, three
// Bézier points are refused while four were accepted above, and any NaN or infinite coordinate
// drops the whole item.
TEST_F(ShapeRecordingTest, DegenerateInputIsNotRecorded) {
    const std::vector<TvePoint> three{{1, 1}, {2, 2}, {3, 3}};
    const std::vector<TvePoint> withNaN{{1, 1}, {nan, 2}, {3, 3}};
    const std::vector<std::pair<const char*, Operation>> cases{
        {"polygon of one point", [&](DrawingEngine& e) { e.Polygon(three, 0, true); }},
        {"polygon of no point", [&](DrawingEngine& e) { e.Polygon(three, -1, true); }},
        {"polyline of one point", [&](DrawingEngine& e) { e.Polyline(three, 0); }},
        {"poly-Bezier of three points", [&](DrawingEngine& e) { e.PolyBezier(three, 2); }},
        {"polygon with NaN", [&](DrawingEngine& e) { e.Polygon(withNaN, 2, true); }},
        {"line with NaN", [](DrawingEngine& e) { e.Line(nan, 1, 2, 3); }},
        {"rectangle to infinity", [](DrawingEngine& e) { e.Rectangle(true, 1, 1, inf, 3); }},
        {"round rect with NaN corner", [](DrawingEngine& e) { e.RoundRect(true, 1, 1, 5, 5, nan, 2); }},
        {"arc with infinite start", [](DrawingEngine& e) { e.Arc(1, 1, 5, 5, -inf, 2, 3, 3); }},
        {"text at NaN", [](DrawingEngine& e) { e.TextOut(nan, 1, u"a"); }},
        {"text rect to infinity", [](DrawingEngine& e) { e.TextRect({0, 0, inf, 5}, 1, 1, u"a"); }},
        {"text box to infinity", [](DrawingEngine& e) { e.TextBox({1, 1, 5, inf}, u"a", haLeft, vaTop); }},
        {"image stream with NaN", [](DrawingEngine& e) { e.DrawImageStream({1, 1, nan, 5}, 1, {1}, 1); }},
        {"image with NaN", [](DrawingEngine& e) { e.DrawGraphic({1, 1, 5, nan}, bitmapOf(1, 1)); }},
        {"table at NaN", [](DrawingEngine& e) { e.BeginTable(1, nan, 1); e.NewRow(5); e.EndTable(); }},
    };
    for (const auto& [name, draw] : cases) {
        DrawingEngine engine;
        engine.BeginDoc();
        draw(engine);
        EXPECT_TRUE(engine.recorded().empty()) << name;
        engine.EndDoc();
    }
}

// Items from elsewhere (metafile playback) with too few or non-finite
// points reach no hook.
TEST_F(ShapeRecordingTest, DegenerateShapeItemsAreNotRendered) {
    // appendItem skips the recording checks, so these items show the filtering done again when
    // items are rendered at EndDoc.
    testing::RecordingEngine engine;
    engine.BeginDoc();
    const TPen pen;
    const TBrush brush;
    engine.appendItem(std::make_unique<TveShapeItem>(skPolygon, pen, brush, std::vector<TvePoint>{{1, 1}}));
    engine.appendItem(std::make_unique<TveShapeItem>(skLine, pen, std::nullopt, std::vector<TvePoint>{{1, 1}, {nan, 1}}));
    engine.appendItem(std::make_unique<TveShapeItem>(skPolyBezier, pen, std::nullopt,
                                                     std::vector<TvePoint>{{1, 1}, {2, 2}, {3, 3}}));
    engine.appendItem(std::make_unique<TveShapeItem>(skPolygon, pen, brush, std::vector<TvePoint>{{1, 1}, {2, 2}}));
    engine.EndDoc();
    // Of the four items, only the two-point polygon reaches a hook. The one-point polygon, the
    // line with NaN and the three-point Bézier are all dropped.
    EXPECT_EQ(std::count(engine.log.begin(), engine.log.end(), "RenderPolygon closed"), 1);
    EXPECT_EQ(std::count_if(engine.log.begin(), engine.log.end(),
                            [](const std::string& entry) { return entry.starts_with("RenderLine"); }),
              0);
}

}  // namespace
}  // namespace slidemint
