// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "drawing_support.hpp"

namespace slidemint {
namespace {

using testing::FixedEnvironment;

// Logs the hooks of the items that metafile playback makes.
class PlaybackHookEngine : public testing::DrawingEngine {
public:
    using TveCustomDocumentEngine::TargetBandItem;
    std::vector<std::string> log;

protected:
    // Each hook writes one line that holds the fields the item's constructor set, so the expected
    // list checks both that the hook was reached and what it received.
    void RenderClip(const TveClipItem& item) override {
        log.push_back(item.Reset ? "clip removed" : "clip " + std::to_string(item.Rects.size()) + " mode " +
                                                        std::to_string(item.CombineMode));
    }
    void RenderPath(const TvePathItem& item) override {
        log.push_back("path " + std::to_string(item.Kind) + (item.Pen ? " pen" : "") + (item.Brush ? " brush" : ""));
    }
    void RenderPolyPolygon(const TvePolyPolygonItem& item) override {
        log.push_back("poly-polygon " + std::to_string(item.PolygonCounts.size()) +
                      (item.AlternateFill ? " even-odd" : ""));
    }
    void RenderEndOfFigure(const TveEOFItem& item) override {
        log.push_back(item.Restore ? "end of figure, restore" : "end of figure");
    }
    void RenderPolyDraw(const TvePolyDrawItem& item) override {
        log.push_back("poly-draw " + std::to_string(item.Types.size()));
    }
    void RenderPolyShape(const TvePolyShapeItem& item) override {
        log.push_back("poly-shape " + std::to_string(item.Shapes.size()));
    }
};

class PlaybackItemsTest : public FixedEnvironment {};

TEST_F(PlaybackItemsTest, ItemsMadeByTheirConstructorsReachTheirHooks) {
    PlaybackHookEngine engine;
    engine.BeginDoc();
    // Items go straight into the target band's list, without appendItem. The using declaration
    // above makes TargetBandItem callable here.
    auto append = [&](auto item) {
        engine.TargetBandItem()->Items.push_back(std::make_unique<decltype(item)>(std::move(item)));
    };
    const TPen pen;
    const TBrush brush;
    const std::vector<TvePoint> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // Two rectangles with combine mode 1. removal() makes an item with Reset set.
    append(TveClipItem({TveRect{0, 0, 5, 5}, TveRect{1, 1, 2, 2}}, 1));
    append(TveClipItem::removal());
    append(TvePathItem(pkBeginPath));
    append(TvePathItem(pkStrokeAndFillPath, pen, brush));
    // The counts {3, 1} describe two polygons, and the final true shows up as even-odd fill.
    append(TvePolyPolygonItem(square, {3, 1}, pen, brush, true));
    // An end-of-figure item made with no argument restores, and one made with false does not.
    append(TveEOFItem());
    append(TveEOFItem(false));
    append(TvePolyDrawItem(square, {6, 2, 2, 3}, pen));
    append(TvePolyShapeItem({TveShapeItem(skPolyline, pen, std::nullopt, square),
                             TveShapeItem(skPolyline, pen, std::nullopt, square)}));
    // A poly-shape whose only shape is a line adds no log line, so the expected list ends with the
    // two-shape item.
    append(TvePolyShapeItem({TveShapeItem(skLine, pen, std::nullopt, square)}));
    engine.EndDoc();
    EXPECT_EQ(engine.log, (std::vector<std::string>{"clip 2 mode 1", "clip removed", "path 0",
                                                    "path 5 pen brush", "poly-polygon 2 even-odd",
                                                    "end of figure, restore", "end of figure", "poly-draw 4",
                                                    "poly-shape 2"}));
}

}  // namespace
}  // namespace slidemint
