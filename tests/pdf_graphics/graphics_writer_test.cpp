// SPDX-License-Identifier: GPL-2.0-or-later
// The texts the graphics writer appends to a page's content, through a
// stand-in for the PDF writer: 0.75 points per pixel, a page 600 points
// high.
#include "pdf/graphics/graphics_writer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <regex>
#include <sstream>

#include "pdf/graphics/pattern_writer.hpp"
#include "tests/support/fake_writer_services.hpp"

namespace slidemint {
namespace {

// The width of 1 becomes "0.7500 w" in the expected texts, because SetUp scales every pixel length
// by 0.75.
const TPen kBlackPen{clBlack, 1, psSolid};
const TBrush kRed{0x0000FF, bsSolid};
// A cross-hatched brush is written as the green pattern colour "0.0000 1.0000 0.0000 /PC scn" in
// the /CSP colour space, not as a plain "rg" fill.
const TBrush kCross{0x00FF00, bsCross};
// These non-finite coordinates feed the degenerate-shape cases, where each one must leave the
// content empty.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

class GraphicsWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The x mapping scales by 0.75 and the y mapping also flips the axis onto a page 600
        // points high. For example, y = 20 gives 600 - 15 = 585, and y = 60 gives 555.
        writer.content.Begin([](double x) { return x * 0.75; }, [](double y) { return 600 - y * 0.75; });
        // The content mapping is set before the page begins, so the writer starts each test on an
        // empty content.
        graphics.BeginPage();
    }

    const std::string& Content() const { return writer.content.Text(); }

    // "q" and "Q" operators of the content, counted apart.
    std::pair<int, int> SaveRestoreCount() const {
        // Whitespace splitting keeps "q" and "Q" as whole tokens even where they sit between
        // "\r\n" line breaks. Any other token that holds the letter is not counted.
        std::istringstream tokens(Content());
        std::pair<int, int> count;
        for (std::string token; tokens >> token;) {
            count.first += token == "q";
            count.second += token == "Q";
        }
        return count;
    }

    // Builds a clip item from raw rectangles and a combine mode, leaving every other field at its
    // default.
    TveClipItem ClipItem(std::vector<TveRect> rects, int mode) {
        TveClipItem item;
        item.Rects = std::move(rects);
        item.CombineMode = mode;
        return item;
    }

    TvePathItem PathItem(TvePathKind kind) {
        TvePathItem item;
        item.Kind = kind;
        return item;
    }

    testing::FakeWriterServices writer;
    TvePDFPatternWriter patterns{writer};
    TvePDFGraphicsWriter graphics{writer, patterns};
};

TEST_F(GraphicsWriterTest, SolidRectangleWithPenIsFilledThenStroked) {
    graphics.Rectangle(kBlackPen, &kRed, {10, 20, 110, 60});
    // The box {10,20,110,60} gives x = 7.5, a bottom of 600 - 60*0.75 = 555, a width of 100*0.75 =
    // 75 and a height of 40*0.75 = 30. The same path appears twice: first filled with "f", then
    // stroked and closed with "s".
    const std::string p = "7.5000 555.0000 75.0000 30.0000 re";
    EXPECT_EQ(Content(), "\r\nq\r\n1.0000 0.0000 0.0000 rg " + p + " f []0 d 0.7500 w 0.0000 0.0000 0.0000 RG " + p +
                             " s\r\nQ");
}

TEST_F(GraphicsWriterTest, ClearPenDrawsNoLineAndZeroWidthStillStrokes) {
    graphics.Line({clBlack, 1, psClear}, {0, 0}, {100, 100});
    // A clear pen on a line writes nothing at all, not even the "q"/"Q" pair.
    EXPECT_EQ(Content(), "");
    graphics.Line({clBlack, 0, psSolid}, {0, 0}, {100, 100});
    // A width of 0 is still stroked, as "0.0000 w". Here (100,100) maps to (75, 525).
    EXPECT_EQ(Content(), "\r\nq []0 d 0.0000 w 0.0000 0.0000 0.0000 RG 0.0000 600.0000 m 75.0000 525.0000 l S\r\nQ");
}

TEST_F(GraphicsWriterTest, HatchedPolygonIsFilledAndStrokedOnlyWithAVisiblePen) {
    const std::vector<TvePoint> triangle{{0, 0}, {100, 0}, {0, 100}};
    const std::string path = "0.0000 600.0000 m 75.0000 600.0000 l 0.0000 525.0000 l";
    // The hatch ends with "n" so that setting the pattern colour paints no path before the polygon
    // is drawn.
    const std::string hatch = "/CSP cs 0.0000 1.0000 0.0000 /PC scn n ";
    graphics.Polygon(triangle, &kCross, kBlackPen, true);
    // With a visible pen, the closed polygon is filled and stroked with one "B" after the dash,
    // width and stroke colour.
    EXPECT_EQ(Content(), "\r\nq\r\n" + hatch + "[]0 d 0.7500 w 0.0000 0.0000 0.0000 RG " + path + " B\r\nQ");
    writer.content.Clear();
    graphics.Polygon(triangle, &kCross, {clBlack, 1, psClear}, true);
    // With a clear pen, the same polygon only gets the hatch and "f", with no line settings.
    EXPECT_EQ(Content(), "\r\nq\r\n" + hatch + path + " f\r\nQ");
}

TEST_F(GraphicsWriterTest, TwoCrossHatchedShapesShareOnePattern) {
    graphics.Rectangle(kBlackPen, &kCross, {0, 0, 10, 10});
    graphics.Ellipse(kBlackPen, &kCross, {0, 0, 10, 10});
    graphics.Rectangle(kBlackPen, &kRed, {0, 0, 10, 10});
    // The rectangle and the ellipse both use kCross but add a single pattern, named "PC". The red
    // solid rectangle adds none.
    ASSERT_EQ(writer.resources.Patterns().size(), 1u);
    EXPECT_EQ(writer.resources.Patterns()[0].Name, "PC");
}

TEST_F(GraphicsWriterTest, FourPointBezierIsOneCurveAndThreePointsAreNothing) {
    graphics.PolyBezier(kBlackPen, {{0, 0}, {40, 0}, {40, 40}});
    // Three points are too few for one cubic segment, so nothing is written, not even "q".
    EXPECT_EQ(Content(), "");
    graphics.PolyBezier(kBlackPen, {{0, 0}, {40, 0}, {40, 40}, {80, 40}, {90, 90}});
    // Only the first four points form a curve: (40,0) goes to (30,600), (40,40) to (30,570) and
    // (80,40) to (60,570). The fifth point, with no three points after it, is dropped.
    EXPECT_EQ(Content(), "\r\nq\r\n[]0 d 0.7500 w 0.0000 0.0000 0.0000 RG 0.0000 600.0000 m 30.0000 600.0000 "
                         "30.0000 570.0000 60.0000 570.0000 c S\r\nQ");
}

// Box (0,0)-(200,200): centre (75, 525) and radius 75 in points. The start
// lies at 350 degrees, the end at 10 degrees (y upwards).
TEST_F(GraphicsWriterTest, ArcFrom350To10DegreesIsOneCounterClockwiseSegment) {
    // c and s are about 98.48 and 17.36. The start (198.48, 117.36) maps to (148.8606, 511.9764),
    // which is below the centre on screen and so at 350 degrees with y upwards.
    const double c = 100 * std::cos(10 * M_PI / 180), s = 100 * std::sin(10 * M_PI / 180);
    graphics.Arc(kBlackPen, {0, 0, 200, 200}, {100 + c, 100 + s}, {100 + c, 100 - s});
    // The two end points must match exactly, while the control points only need their leading
    // digits. This leaves the rounding of the curve's construction free.
    const std::regex oneCurve(
        "\r\nq\r\n\\[\\]0 d 0.7500 w 0.0000 0.0000 0.0000 RG 148.8606 511.9764 m "
        "150.3\\d+ 520.\\d+ 150.3\\d+ 529.\\d+ 148.8606 538.0236 c S\r\nQ");
    EXPECT_TRUE(std::regex_match(Content(), oneCurve)) << Content();
}

TEST_F(GraphicsWriterTest, EllipseIsFourCurvesFromTheTop) {
    // With a clear pen and the box {0,0,200,100}, the ellipse has radii of 75 and 37.5 points
    // around (75, 562.5) and is only filled.
    graphics.Ellipse({clBlack, 1, psClear}, &kRed, {0, 0, 200, 100});
    // The control offsets are 41.4214 = 75 × 0.55228 and 20.7107 = 37.5 × 0.55228, the usual cubic
    // approximation of a quarter ellipse. The path runs from the top through the right, bottom and
    // left points.
    EXPECT_EQ(Content(),
              "\r\nq\r\n1.0000 0.0000 0.0000 rg 75.0000 600.0000 m "
              "116.4214 600.0000 150.0000 583.2107 150.0000 562.5000 c "
              "150.0000 541.7893 116.4214 525.0000 75.0000 525.0000 c "
              "33.5786 525.0000 0.0000 541.7893 0.0000 562.5000 c "
              "0.0000 583.2107 33.5786 600.0000 75.0000 600.0000 c f \r\nQ");
}

TEST_F(GraphicsWriterTest, ClipThenRemoveRestoresTheState) {
    // The clip opens a group with " q ", and that group stays open until a reset item closes it.
    graphics.Clip(ClipItem({{0, 0, 100, 100}}, TvePDFClipWriter::kIntersect));
    EXPECT_TRUE(graphics.State().ClipGroupOpen);
    graphics.Rectangle(kBlackPen, nullptr, {10, 10, 20, 20});
    TveClipItem remove;
    remove.Reset = true;
    graphics.Clip(remove);
    // Inside the open clip group, the expected text shows the rectangle without a "q"/"Q" of its
    // own. It has no brush, so it is only stroked with "s". The clip path uses the even-odd "W*
    // n".
    EXPECT_EQ(Content(),
              " q  0.0000 600.0000 m \r\n75.0000 600.0000 l \r\n75.0000 525.0000 l \r\n0.0000 525.0000 l \r\n"
              "0.0000 600.0000 l \r\n W* n \r\n"
              "\r\n[]0 d 0.7500 w 0.0000 0.0000 0.0000 RG 7.5000 585.0000 7.5000 7.5000 re s\r\n"
              " Q \r\n");
    EXPECT_FALSE(graphics.State().ClipGroupOpen);
    // Removing the clip leaves no open levels, so a later EndPage has nothing more to close.
    EXPECT_EQ(graphics.State().OpenClipLevels, 0);
}

// Whatever groups the items open, the page closes them: q and Q pair.
TEST_F(GraphicsWriterTest, NestedClipGroupsAreClosedBeforeThePageEnds) {
    // The three rectangles are nested, so each intersection shrinks the clip further.
    const TveRect a{0, 0, 100, 100}, b{10, 10, 50, 50}, c{20, 20, 40, 40};
    TveClipItem remove;
    remove.Reset = true;
    // Records a closed triangle as a path and then selects it as the clip with the given mode. The
    // mode is passed through as a raw number.
    auto path = [&](int mode) {
        graphics.Path(PathItem(pkBeginPath));
        graphics.Polygon({{0, 0}, {50, 0}, {50, 50}}, nullptr, kBlackPen, true);
        graphics.Path(PathItem(pkCloseFigure));
        graphics.Path(PathItem(pkEndPath));
        TvePathItem select = PathItem(pkSelectClipPath);
        select.RegionMode = mode;
        graphics.Path(select);
    };
    // Each sequence mixes clip items, clip paths, resets and end-of-figure items in an order that
    // can leave groups open when the page ends.
    const std::vector<std::pair<const char*, std::function<void()>>> sequences = {
        {"nested intersections", [&] {
             graphics.Clip(ClipItem({a}, 1));
             graphics.Clip(ClipItem({a, b}, 1));
             graphics.Clip(ClipItem({a, b, c}, 1));
         }},
        {"remove after nesting", [&] {
             graphics.Clip(ClipItem({a}, 1));
             graphics.Clip(ClipItem({a, b}, 1));
             graphics.Clip(remove);
             graphics.Clip(ClipItem({c}, 5));
         }},
        {"replace while open", [&] {
             graphics.Clip(ClipItem({a}, 5));
             graphics.Clip(ClipItem({a, b}, 1));
             graphics.Clip(ClipItem({c}, 5));
         }},
        {"clip paths", [&] {
             path(5);
             path(1);
             path(5);
             graphics.Clip(ClipItem({a, b}, 1));
         }},
        {"end of figure", [&] {
             path(1);
             graphics.EndOfFigure(TveEOFItem());
             graphics.EndOfFigure(TveEOFItem());
         }},
        {"removal before any clip", [&] {
             graphics.Clip(remove);
             graphics.EndOfFigure(TveEOFItem());
         }},
    };
    for (const auto& [name, items] : sequences) {
        writer.content.Clear();
        // Each sequence starts a new page after the content is cleared, so the count below covers
        // that sequence only.
        graphics.BeginPage();
        items();
        // The red rectangle is drawn under whatever clip the sequence left open, before EndPage
        // has to close it.
        graphics.Rectangle(kBlackPen, &kRed, {1, 1, 5, 5});
        graphics.EndPage();
        const auto [saves, restores] = SaveRestoreCount();
        EXPECT_EQ(saves, restores) << name << ":\n" << Content();
        // This check requires at least one save, so an empty content cannot pass the balance check
        // without writing anything.
        EXPECT_GT(saves, 0) << name;
        EXPECT_FALSE(graphics.State().ClipGroupOpen) << name;
    }
}

TEST_F(GraphicsWriterTest, RecordedPathIsPaintedOnceWithItsPenAndBrush) {
    graphics.Path(PathItem(pkBeginPath));
    // Nothing is written while a path is being recorded. The line from (10,10) leaves the path
    // standing at (20,10), where the polygon then starts.
    graphics.Line(kBlackPen, {10, 10}, {20, 10});
    graphics.Polygon({{20, 10}, {20, 20}, {10, 20}}, &kRed, kBlackPen, true);
    graphics.Path(PathItem(pkCloseFigure));
    graphics.Path(PathItem(pkEndPath));
    // Closing and ending the figure still writes nothing, because only the painting item below
    // emits the path.
    EXPECT_EQ(Content(), "");
    TvePathItem paint = PathItem(pkStrokeAndFillPath);
    paint.Pen = kBlackPen;
    paint.Brush = kRed;
    graphics.Path(paint);
    // The path is written once, with one "m": the polygon carries on from the line's end. The item
    // as built by PathItem is painted with the closed even-odd "b*", after the pen and brush
    // settings.
    EXPECT_EQ(Content(), "\r\n[]0 d 0.7500 w 0.0000 0.0000 0.0000 RG 1.0000 0.0000 0.0000 rg \r\n"
                         "7.5000 592.5000 m 15.0000 592.5000 l 15.0000 585.0000 l 7.5000 585.0000 l b*\r\n");
    // Painting ends the recording, so the state returns to None.
    EXPECT_EQ(graphics.State().PathState, TvePathRecording::None);
    graphics.Path(paint);  // nothing recorded any more
    graphics.Line(kBlackPen, {0, 0}, {1, 1});  // painted again
    // Outside a path, the line is written directly and stroked with "S".
    EXPECT_NE(Content().find(" l S"), std::string::npos);
}

TEST_F(GraphicsWriterTest, PolyDrawAddsPointsByTheirTypes) {
    TvePolyDrawItem draw;
    draw.Points = {{0, 0}, {100, 0}, {100, 100}, {80, 100}, {60, 100}, {40, 100}, {1, 1}};
    // The expected text below shows one "m", two "l" and one "c". The curve is built from the
    // three points typed 4, 4 and 5, and the point typed 9 adds nothing.
    draw.Types = {6, 2, 3, 4, 4, 5, 9};
    graphics.PolyDraw(draw);  // outside a path: nothing
    EXPECT_EQ(Content(), "");
    graphics.Path(PathItem(pkBeginPath));
    graphics.PolyDraw(draw);
    TvePathItem stroke = PathItem(pkStrokePath);
    stroke.Pen = kBlackPen;
    graphics.Path(stroke);
    // The curve's control points (80,100) and (60,100) and its end point (40,100) map to x = 60,
    // 45 and 30 at y = 525. The stroke item then closes the path and strokes it with "s".
    EXPECT_EQ(Content(), "\r\n[]0 d 0.7500 w 0.0000 0.0000 0.0000 RG \r\n"
                         "0.0000 600.0000 m \r\n75.0000 600.0000 l \r\n75.0000 525.0000 l \r\n"
                         "60.0000 525.0000 45.0000 525.0000 30.0000 525.0000 c s\r\n");
}

TEST_F(GraphicsWriterTest, ClosedClipPathReplacesTheClipAndEndsThePageBalanced) {
    graphics.Path(PathItem(pkBeginPath));
    // The triangle ends at (100,100). After CloseFigure, the clip text repeats the first point
    // with "l" to close it.
    graphics.Polygon({{0, 0}, {100, 0}, {100, 100}}, nullptr, kBlackPen, true);
    graphics.Path(PathItem(pkCloseFigure));
    TvePathItem select = PathItem(pkSelectClipPath);
    select.RegionMode = TvePDFClipWriter::kReplace;
    // Selecting the clip path is enough to write it, with no EndPath item. It opens a group with "
    // q " and clips with "W* n".
    graphics.Path(select);
    graphics.Path(PathItem(pkBeginPath));
    graphics.Line(kBlackPen, {0, 0}, {10, 10});
    // A second replacing selection first closes the earlier group with " Q " and then opens a new
    // one. Its open line from (0,0) to (10,10) still clips.
    graphics.Path(select);
    // Ending the page closes the last open group, so each " q " has its " Q ".
    graphics.EndPage();
    EXPECT_EQ(Content(),
              "\r\n q \r\n0.0000 600.0000 m 75.0000 600.0000 l 75.0000 525.0000 l 0.0000 600.0000 l  W* n \r\n"
              "\r\n Q q \r\n0.0000 600.0000 m 7.5000 592.5000 l  W* n \r\n"
              "\r\n Q ");
}

TEST_F(GraphicsWriterTest, DegenerateShapesWriteNothing) {
    const TveRect box{0, 0, 100, 100};
    const TPen thin{clBlack, 0, psSolid};
    TvePolyPolygonItem onePointPolygons;
    onePointPolygons.Points = {{0, 0}, {5, 5}};
    // Counts of 1, 0 and a negative count give no polygon with enough points, so the brush is
    // never used.
    onePointPolygons.PolygonCounts = {1, 0, -3, 1};
    onePointPolygons.Brush = kRed;
    TvePolyShapeItem nanShape;
    nanShape.Shapes.resize(1);
    nanShape.Shapes[0].Kind = skPolygon;
    // One NaN point is enough to drop the whole shape.
    nanShape.Shapes[0].Points = {{0, 0}, {kNaN, 1}, {2, 2}};
    TvePathItem fill = PathItem(pkFillPath);
    fill.Brush = kRed;
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"polygon of no point", [&] { graphics.Polygon({}, &kRed, kBlackPen, true); }},
        {"polygon of one point", [&] { graphics.Polygon({{5, 5}}, &kRed, kBlackPen, true); }},
        {"polyline of one point", [&] { graphics.Polygon({{5, 5}}, nullptr, kBlackPen, false); }},
        {"Bezier of three points", [&] { graphics.PolyBezier(kBlackPen, {{0, 0}, {1, 1}, {2, 2}}); }},
        {"Bezier with a zero-width pen", [&] { graphics.PolyBezier(thin, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}); }},
        {"rectangle without width", [&] { graphics.Rectangle(kBlackPen, &kRed, {5, 0, 5, 100}); }},
        {"rectangle without height", [&] { graphics.Rectangle(kBlackPen, &kRed, {0, 5, 100, 5}); }},
        {"ellipse without size", [&] { graphics.Ellipse(kBlackPen, &kRed, {5, 5, 5, 5}); }},
        {"rounded rectangle without size", [&] { graphics.RoundRect(kBlackPen, &kRed, {5, 5, 5, 50}, 4, 4); }},
        {"arc starting on the centre", [&] { graphics.Arc(kBlackPen, box, {50, 50}, {100, 50}); }},
        {"pie ending on the centre", [&] { graphics.Pie(kBlackPen, &kRed, box, {100, 50}, {50, 50}); }},
        {"chord of a flat box", [&] { graphics.Chord(kBlackPen, &kRed, {0, 5, 100, 5}, {0, 5}, {100, 5}); }},
        {"pie without pen or brush", [&] { graphics.Pie(thin, nullptr, box, {100, 50}, {0, 50}); }},
        {"line to NaN", [&] { graphics.Line(kBlackPen, {0, 0}, {kNaN, 5}); }},
        {"rectangle to infinity", [&] { graphics.Rectangle(kBlackPen, &kRed, {0, 0, kInf, 5}); }},
        {"ellipse with NaN", [&] { graphics.Ellipse(kBlackPen, &kRed, {kNaN, 0, 5, 5}); }},
        {"rounded corner of NaN", [&] { graphics.RoundRect(kBlackPen, &kRed, box, kNaN, 4); }},
        {"polygon with infinity", [&] { graphics.Polygon({{0, 0}, {-kInf, 1}, {2, 2}}, &kRed, kBlackPen, true); }},
        {"Bezier with NaN", [&] { graphics.PolyBezier(kBlackPen, {{0, 0}, {1, kNaN}, {2, 2}, {3, 3}}); }},
        {"arc to NaN", [&] { graphics.Arc(kBlackPen, box, {0, 0}, {kNaN, 0}); }},
        {"clip of NaN", [&] { graphics.Clip(ClipItem({{0, 0, kNaN, 5}}, 1)); }},
        {"clip of no rectangle", [&] { graphics.Clip(ClipItem({}, 1)); }},
        {"poly-polygon of single points", [&] { graphics.PolyPolygon(onePointPolygons); }},
        {"poly-shape with NaN", [&] { graphics.PolyShape(nanShape); }},
        {"fill of no path", [&] { graphics.Path(fill); }},
        {"path of NaN", [&] {
             graphics.Path(PathItem(pkBeginPath));
             graphics.Line(kBlackPen, {kNaN, 0}, {1, 1});
             graphics.Path(fill);
         }},
    };
    for (const auto& [name, items] : cases) {
        writer.content.Clear();
        // Each case runs on its own page through EndPage, so a group opened and then closed by the
        // page would also fail the empty check.
        graphics.BeginPage();
        items();
        graphics.EndPage();
        EXPECT_EQ(Content(), "") << name;
    }
    EXPECT_TRUE(writer.resources.Patterns().empty());
}

// Each recorded path ends in the painting operator of its kind and fill
// rule; an even-odd fill keeps the inner figure of a ring as a hole.
TEST_F(GraphicsWriterTest, RecordedPathsArePaintedByTheirFillRule) {
    struct Case {
        TvePathKind kind;
        // closed adds a CloseFigure item before EndPath, and alternate sets the even-odd rule on
        // the painting item.
        bool closed, alternate;
        const char* paint;
    };
    const Case cases[] = {
        {pkFillPath, false, true, " h f*\r\n"},      {pkFillPath, false, false, " h f\r\n"},
        {pkStrokeAndFillPath, false, true, " B*\r\n"}, {pkStrokeAndFillPath, true, true, " b*\r\n"},
        {pkStrokeAndFillPath, false, false, " B\r\n"}, {pkStrokeAndFillPath, true, false, " b\r\n"},
        {pkStrokePath, false, true, " S\r\n"},        {pkStrokePath, true, true, " s\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + (c.closed ? " closed" : "") + (c.alternate ? " even-odd" : " nonzero"));
        // Begin is called again with identity mappings, so points appear in the content as given.
        // Only the end of the content is checked.
        writer.content.Begin([](double x) { return x; }, [](double y) { return y; });
        graphics.Path(PathItem(pkBeginPath));
        graphics.Polygon({{0, 0}, {30, 0}, {30, 30}}, &kRed, kBlackPen, true);
        // The inner triangle sits inside the outer one. With an even-odd rule it stays a hole, and
        // with nonzero it is filled as well.
        graphics.Polygon({{10, 10}, {20, 10}, {20, 20}}, &kRed, kBlackPen, true);
        if (c.closed) graphics.Path(PathItem(pkCloseFigure));
        graphics.Path(PathItem(pkEndPath));
        TvePathItem paint = PathItem(c.kind);
        paint.Pen = kBlackPen;
        paint.Brush = kRed;
        paint.AlternateFill = c.alternate;
        graphics.Path(paint);
        EXPECT_TRUE(Content().ends_with(c.paint)) << Content();
    }
}

// Where each figure of a recorded path starts: a figure that begins where
// the path stands carries it on; one that begins anywhere else (after a
// move, or a figure of its own) starts a subpath with "m".
TEST_F(GraphicsWriterTest, FiguresOfARecordedPathStartSubpathsWhereTheyLeaveThePath) {
    using Step = std::function<void(TvePDFGraphicsWriter&)>;
    const Step outer = [](TvePDFGraphicsWriter& g) { g.Polygon({{0, 0}, {40, 0}, {40, 40}}, &kRed, kBlackPen, true); };
    const Step inner = [](TvePDFGraphicsWriter& g) { g.Polygon({{10, 10}, {20, 10}, {20, 20}}, &kRed, kBlackPen, true); };
    // The outer polygon leaves the path at its last vertex (40,40), not at its first, so this
    // polyline carries on with one "l" and no "m".
    const Step onFromOuter = [](TvePDFGraphicsWriter& g) { g.Polygon({{40, 40}, {0, 40}}, &kRed, kBlackPen, false); };
    const Step circleA = [](TvePDFGraphicsWriter& g) {
        // Seven points make two curves that end where they began, (0,10). circleB starts at
        // (30,10), so it opens a second subpath.
        g.PolyBezier(kBlackPen, {{0, 10}, {0, 0}, {20, 0}, {20, 10}, {20, 20}, {0, 20}, {0, 10}});
    };
    const Step circleB = [](TvePDFGraphicsWriter& g) {
        g.PolyBezier(kBlackPen, {{30, 10}, {30, 0}, {50, 0}, {50, 10}, {50, 20}, {30, 20}, {30, 10}});
    };
    const Step curveOnFromOuter = [](TvePDFGraphicsWriter& g) {
        g.PolyBezier(kBlackPen, {{40, 40}, {30, 50}, {10, 50}, {0, 40}});
    };
    // The line starts at (5,5), away from where the polygon left the path, and it ends at (6,6).
    // The circle starting at (0,10) after it therefore needs its own "m" too.
    const Step lineFromElsewhere = [](TvePDFGraphicsWriter& g) { g.Line(kBlackPen, {5, 5}, {6, 6}); };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int moves, lines, curves;
    };
    const Case cases[] = {
        {"one polygon", {outer}, 1, 2, 0},
        {"a frame: polygon in polygon", {outer, inner}, 2, 4, 0},
        {"a polyline carrying on from the polygon", {outer, onFromOuter}, 1, 3, 0},
        {"two circles in one path", {circleA, circleB}, 2, 0, 4},
        {"a curve carrying on from the polygon", {outer, curveOnFromOuter}, 1, 2, 1},
        {"a polygon, then a line elsewhere, then a circle", {outer, lineFromElsewhere, circleA}, 3, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writer.content.Begin([](double x) { return x; }, [](double y) { return y; });
        graphics.Path(PathItem(pkBeginPath));
        for (const Step& step : c.steps) step(graphics);
        graphics.Path(PathItem(pkEndPath));
        TvePathItem fill = PathItem(pkFillPath);
        fill.Brush = kRed;
        graphics.Path(fill);
        std::istringstream tokens(Content());
        int moves = 0, lines = 0, curves = 0;
        // Only whole tokens are counted, so coordinates and other operators never add to the three
        // counts.
        for (std::string token; tokens >> token;) {
            moves += token == "m";
            lines += token == "l";
            curves += token == "c";
        }
        EXPECT_EQ(moves, c.moves) << Content();
        EXPECT_EQ(lines, c.lines) << Content();
        EXPECT_EQ(curves, c.curves) << Content();
    }
}

}  // namespace
}  // namespace slidemint
