// SPDX-License-Identifier: GPL-2.0-or-later
// Poly-figures, paths, clipping and saved states.

#include "tests/metafile/metafile_fixture.hpp"

namespace slidemint::testing {
namespace {

// Items accumulate in the engine across plays within one test, which the looped tests below allow
// for.
class FiguresTest : public MetafileTest {
protected:
    // A short name per item, in list order.
    std::vector<std::string> itemNames() {
        // The table is indexed by a path item's Kind, so its order must follow that kind's values.
        static const char* paths[] = {"begin", "end", "close", "abort", "fill", "strokefill", "stroke", "clippath"};
        std::vector<std::string> names;
        for (const auto& item : engine.items()) {
            // Shapes are named by their numeric kind; in the lists below, shape0 is a line segment
            // and shape1 a rectangle.
            if (auto* s = dynamic_cast<const TveShapeItem*>(item.get())) names.push_back("shape" + std::to_string(s->Kind));
            else if (auto* p = dynamic_cast<const TvePathItem*>(item.get())) names.push_back(paths[p->Kind]);
            else if (auto* c = dynamic_cast<const TveClipItem*>(item.get())) names.push_back(c->Reset ? "unclip" : "clip");
            else if (dynamic_cast<const TveEOFItem*>(item.get())) names.push_back("eof");
            else names.push_back("other");
        }
        return names;
    }
};

// Two closed triangles in one path: each line record stays a line item between the path markers,
// and the FILLPATH item carries the selected brush.
TEST_F(FiguresTest, PathWithTwoSubpathsIsFilled) {
    // colorref takes 0x00BBGGRR, so 0x00FF00 is a green brush, checked back in the same form
    // below.
    emf.add(U_EMRCREATEBRUSHINDIRECT_set(1, logbrush_set(U_BS_SOLID, colorref(0x00FF00), 0)));
    emf.add(U_EMRSELECTOBJECT_set(1));
    emf.add(U_EMRBEGINPATH_set());
    moveLine(0, 0, 100, 0);
    emf.add(U_EMRLINETO_set(pointl(100, 100)));
    emf.add(U_EMRCLOSEFIGURE_set());
    // The second MOVETOEX inside the path opens the inner subpath.
    moveLine(20, 20, 80, 20);
    emf.add(U_EMRLINETO_set(pointl(80, 80)));
    emf.add(U_EMRCLOSEFIGURE_set());
    emf.add(U_EMRENDPATH_set());
    emf.add(U_EMRFILLPATH_set(rectl(0, 0, 100, 100)));
    play();
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"begin", "shape0", "shape0", "close", "shape0", "shape0", "close",
                                                     "end", "fill", "eof"}));
    const auto paths = engine.itemsOf<TvePathItem>();
    ASSERT_TRUE(paths.back()->Brush.has_value());
    EXPECT_EQ(paths.back()->Brush->Color, 0x00FF00u);
    // The fill item records the pen as well, although FILLPATH draws no outline.
    EXPECT_TRUE(paths.back()->Pen.has_value());
}

// SaveDC, then a white pen and two clip records; the first restore must undo both the clip and the
// pen, and the second has no saved state to undo.
TEST_F(FiguresTest, ClipThenRestoreDCResetsClippingAndTheState) {
    emf.add(U_EMRSAVEDC_set());
    emf.add(U_EMRSELECTOBJECT_set(U_WHITE_PEN));
    // The expected list holds a single clip item, the region's; this rectangle leaves none of its
    // own.
    emf.add(U_EMRINTERSECTCLIPRECT_set(rectl(10, 10, 50, 50)));
    U_RECTL rect = rectl(10, 10, 50, 50);
    // A one-rectangle region; rgndata_set returns a malloc'd block, released once the record has
    // been added.
    PU_RGNDATA region = rgndata_set(rgndataheader_set(1, rect), &rect);
    emf.add(U_EMREXTSELECTCLIPRGN_set(U_RGN_COPY, region));
    std::free(region);
    emf.add(U_EMRRESTOREDC_set(-1));
    emf.add(U_EMRRECTANGLE_set(rectl(0, 0, 5, 5)));
    emf.add(U_EMRRESTOREDC_set(-1));  // nothing saved: still resets clipping
    play();
    // Each RESTOREDC emits an unclip, whether or not a state was saved.
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"clip", "unclip", "shape1", "unclip", "eof"}));
    const auto clip = engine.itemsOf<TveClipItem>().front();
    EXPECT_EQ(clip->CombineMode, U_RGN_COPY);
    EXPECT_EQ(clip->Rects, (std::vector<TveRect>{{area.Left + 10, area.Top + 10, area.Left + 50, area.Top + 50}}));
    EXPECT_EQ(engine.itemsOf<TveShapeItem>().front()->Pen.Color, clBlack);  // the saved pen came back
}

// Seven points split 3 + 4 into two figures, with ALTERNATE set before them.
TEST_F(FiguresTest, PolyPolygonKeepsItsCountsAndFillRule) {
    const U_POINT16 points[] = {{0, 0}, {10, 0}, {10, 10}, {20, 20}, {30, 20}, {30, 30}, {20, 30}};
    const std::uint32_t counts[] = {3, 4};
    emf.add(U_EMRSETPOLYFILLMODE_set(U_ALTERNATE));
    emf.add(U_EMRPOLYPOLYGON16_set(rectl(0, 0, 30, 30), 2, counts, 7, points));
    emf.add(U_EMRPOLYPOLYLINE16_set(rectl(0, 0, 30, 30), 2, counts, 7, points));
    play();
    const auto polygons = engine.itemsOf<TvePolyPolygonItem>();
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0]->PolygonCounts, (std::vector<int>{3, 4}));
    EXPECT_EQ(polygons[0]->Points.size(), 7u);
    EXPECT_TRUE(polygons[0]->AlternateFill);
    // The polyline record becomes one poly-shape item holding one shape per figure.
    const auto lines = engine.itemsOf<TvePolyShapeItem>();
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0]->Shapes.size(), 2u);
    EXPECT_EQ(lines[0]->Shapes[1].Kind, skPolyline);
    // The second polyline starts at the fourth point, (20, 20), moved by the drawing area.
    EXPECT_EQ(lines[0]->Shapes[1].Points.front(), (TvePoint{area.Left + 20, area.Top + 20}));
}

// FILLRGN names brush 1 from the object table without selecting it; each of the region's two
// rectangles becomes a rectangle shape.
TEST_F(FiguresTest, FillRegionFillsEachRectangleWithTheTablesBrush) {
    emf.add(U_EMRCREATEBRUSHINDIRECT_set(1, logbrush_set(U_BS_SOLID, colorref(0x0000FF), 0)));
    U_RECTL rects[] = {rectl(0, 0, 10, 10), rectl(20, 0, 30, 10)};
    PU_RGNDATA region = rgndata_set(rgndataheader_set(2, rectl(0, 0, 30, 10)), rects);
    emf.add(U_EMRFILLRGN_set(rectl(0, 0, 30, 10), 1, region));
    std::free(region);
    play();
    const auto shapes = engine.itemsOf<TveShapeItem>();
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[1]->Kind, skRectangle);
    // The second rectangle's corner (20, 0), moved by the drawing area.
    EXPECT_EQ(shapes[1]->Points.front(), (TvePoint{area.Left + 20, area.Top}));
    EXPECT_EQ(*shapes[1]->Brush, (TBrush{0x0000FF, bsSolid}));
    EXPECT_EQ(shapes[1]->Pen.Width, 0);
}

// The office writes a thick line as a filled path of MOVETOEX, POLYBEZIERTO
// (a round cap) and POLYLINETO: each "to" record carries on from where the
// last one ended, none of its points left out.
TEST_F(FiguresTest, ToRecordsStartAtTheCurrentPositionAndMoveIt) {
    // MOVETOEX(5, 5), then one three-point "to" record, then LINETO(40, 40): the shape must have
    // four points with the current position first, and the line must start where the record ended.
    const U_POINTL points[] = {{10, 0}, {20, 0}, {30, 10}};
    const U_POINT16 shortPoints[] = {{10, 0}, {20, 0}, {30, 10}};
    struct Case {
        const char* name;
        char* record;
        TveShapeKind kind;
    };
    const Case cases[] = {
        {"POLYBEZIERTO", U_EMRPOLYBEZIERTO_set(rectl(0, 0, 30, 10), 3, points), skPolyBezier},
        {"POLYBEZIERTO16", U_EMRPOLYBEZIERTO16_set(rectl(0, 0, 30, 10), 3, shortPoints), skPolyBezier},
        {"POLYLINETO", U_EMRPOLYLINETO_set(rectl(0, 0, 30, 10), 3, points), skPolyline},
        {"POLYLINETO16", U_EMRPOLYLINETO16_set(rectl(0, 0, 30, 10), 3, shortPoints), skPolyline},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh writer, but the engine keeps earlier cases' items, so the count
        // taken first is cut from the front.
        emf = EmfWriter{800, 600};
        const std::size_t before = engine.itemsOf<TveShapeItem>().size();
        emf.add(U_EMRMOVETOEX_set(pointl(5, 5)));
        emf.add(c.record);
        emf.add(U_EMRLINETO_set(pointl(40, 40)));
        play();
        auto shapes = engine.itemsOf<TveShapeItem>();
        ASSERT_EQ(shapes.size(), before + 2);
        shapes.erase(shapes.begin(), shapes.begin() + static_cast<std::ptrdiff_t>(before));
        EXPECT_EQ(shapes[0]->Kind, c.kind);
        EXPECT_EQ(shapes[0]->Points, (std::vector<TvePoint>{{area.Left + 5, area.Top + 5},
                                                             {area.Left + 10, area.Top},
                                                             {area.Left + 20, area.Top},
                                                             {area.Left + 30, area.Top + 10}}));
        // The following LINETO starts at (30, 10), the last point of the record.
        EXPECT_EQ(shapes[1]->Points.front(), (TvePoint{area.Left + 30, area.Top + 10}));
    }
}

// The office never sets a fill mode and relies on ALTERNATE, the state a
// device context starts in; WINDING must be asked for, and a restored state
// brings back the mode it saved.
TEST_F(FiguresTest, PolyPolygonsAndFilledPathsTakeTheFillModeInForce) {
    const U_POINT16 points[] = {{0, 0}, {30, 0}, {30, 30}, {10, 10}, {20, 10}, {20, 20}};
    const std::uint32_t counts[] = {3, 3};
    struct Case {
        const char* name;
        std::vector<char*> setup;
        bool alternate;
    };
    // Mode 7 is neither ALTERNATE (1) nor WINDING (2); in the last case, RESTOREDC(-1) brings back
    // the WINDING that was saved before ALTERNATE was set.
    const Case cases[] = {
        {"never set", {}, true},
        {"ALTERNATE", {U_EMRSETPOLYFILLMODE_set(U_ALTERNATE)}, true},
        {"WINDING", {U_EMRSETPOLYFILLMODE_set(U_WINDING)}, false},
        {"an unknown mode reads as ALTERNATE", {U_EMRSETPOLYFILLMODE_set(7)}, true},
        {"WINDING saved, ALTERNATE set, state restored",
         {U_EMRSETPOLYFILLMODE_set(U_WINDING), U_EMRSAVEDC_set(), U_EMRSETPOLYFILLMODE_set(U_ALTERNATE),
          U_EMRRESTOREDC_set(-1)},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Items accumulate again, so the checks below take the last ones.
        emf = EmfWriter{800, 600};
        for (char* record : c.setup) emf.add(record);
        emf.add(U_EMRPOLYPOLYGON16_set(rectl(0, 0, 30, 30), 2, counts, 6, points));
        emf.add(U_EMRBEGINPATH_set());
        moveLine(0, 0, 30, 0);
        emf.add(U_EMRENDPATH_set());
        emf.add(U_EMRFILLPATH_set(rectl(0, 0, 30, 30)));
        emf.add(U_EMRSTROKEANDFILLPATH_set(rectl(0, 0, 30, 30)));
        play();
        EXPECT_EQ(engine.itemsOf<TvePolyPolygonItem>().back()->AlternateFill, c.alternate);
        const auto paths = engine.itemsOf<TvePathItem>();
        ASSERT_GE(paths.size(), 2u);
        // The second-to-last path item is FILLPATH and the last is STROKEANDFILLPATH; both must
        // carry the mode in force.
        EXPECT_EQ(paths[paths.size() - 2]->Kind, pkFillPath);
        EXPECT_EQ(paths[paths.size() - 2]->AlternateFill, c.alternate);
        EXPECT_EQ(paths.back()->AlternateFill, c.alternate);
    }
}

}  // namespace
}  // namespace slidemint::testing
