// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "drawing_support.hpp"

namespace slidemint {
namespace {

using testing::bitmapOf;
using testing::DrawingEngine;
using testing::FixedEnvironment;
using testing::narrow;

// Runs with the pinned 96 PPI environment, so page sizes in pixels are fixed.
class TableTest : public FixedEnvironment {};

// Part is one page's slice of a table: the page it sits on, the index of its first row, how many
// rows it holds and its top y.
struct Part {
    int page;
    int firstRow;
    int rowCount;
    double y;
    bool operator==(const Part&) const = default;
};

// Flattens the (page, table) pairs the engine collected into comparable Parts, in the order they
// were emitted.
std::vector<Part> partsOf(const DrawingEngine& engine) {
    std::vector<Part> parts;
    for (const auto& [page, table] : engine.tables)
        parts.push_back({page, table.FirstRow, table.PageRowCount, table.Y});
    return parts;
}

// Body area 50..750 (top margin 20, header 30, footer 50). Rows of 100
// from y 250: five fit on the first page, the rest continue at the top of
// the next page's body.
TEST_F(TableTest, RowsThatDoNotFitContinueOnTheNextPage) {
    DrawingEngine engine;
    engine.Page().SetTopMargin(20);
    engine.Page().SetHeaderHeight(30);
    engine.Page().SetFooterHeight(50);
    engine.BeginDoc();
    ASSERT_NE(engine.BeginTable(2, 0, 200), nullptr);
    std::vector<double> free;
    for (int row = 0; row < 12; ++row) free.push_back(engine.NewRow(100));
    // NewRow returns the space left below the new row. The table starts at 50 + 200 = 250, so the
    // first row leaves 750 − 350 = 400. The sixth row opens page 2 at 50 and leaves 750 − 150 =
    // 600.
    EXPECT_EQ(free, (std::vector<double>{400, 300, 200, 100, 0, 600, 500, 400, 300, 200, 100, 0}));
    engine.EndTable();
    EXPECT_EQ(engine.PageCount(), 2);
    engine.EndDoc();
    EXPECT_EQ(partsOf(engine), (std::vector<Part>{{1, 0, 5, 250}, {2, 5, 7, 50}}));
    EXPECT_EQ(engine.tables[1].second.Rows.size(), 7u);
    EXPECT_EQ(engine.tables[1].second.RowHeights, std::vector<int>(7, 100));
}

// With no margins, eight rows of 100 fill each 800-high page, so 10000 rows take 1250 pages of
// eight rows each.
TEST_F(TableTest, TenThousandRowsSplitOverPages) {
    DrawingEngine engine;
    engine.BeginDoc();
    engine.BeginTable(1, 0, 0);
    for (int row = 0; row < 10000; ++row) {
        engine.NewRow(100);
        engine.SetCellText(0, u"cell");
    }
    engine.EndTable();
    EXPECT_EQ(engine.PageCount(), 1250);
    engine.EndDoc();
    ASSERT_EQ(engine.tables.size(), 1250u);
    int next = 0;
    for (const auto& [page, table] : engine.tables) {
        EXPECT_EQ(table.FirstRow, next);
        EXPECT_EQ(table.PageRowCount, 8);
        next += table.PageRowCount;
    }
    EXPECT_EQ(engine.texts.size(), 10000u);
    EXPECT_EQ(engine.texts.back().page, 1250);
    // The last text sits in the eighth row of the last page, at y 7 × 100.
    EXPECT_EQ(engine.texts.back().y, 700);
}

// A row taller than a page is cut to the page; when even the first row
// does not fit below the table's top, the table starts on the next page.
TEST_F(TableTest, RowHeightIsLimitedToThePage) {
    DrawingEngine engine;
    engine.BeginDoc();
    engine.BeginTable(1, 0, 10);
    // A 5000 row is cut to 800, the page height. From y 10 even that does not fit, so no space is
    // left and the table moves to page 2 at y 0.
    EXPECT_EQ(engine.NewRow(5000), 0);
    engine.EndTable();
    engine.EndDoc();
    EXPECT_EQ(partsOf(engine), (std::vector<Part>{{2, 0, 1, 0}}));
    EXPECT_EQ(engine.tables[0].second.RowHeights, std::vector<int>{800});
}

// Column 0 is 50 wide, column 1 100 wide and right-aligned; cells are
// padded by 2; the first row grows to its two-line cell.
TEST_F(TableTest, CellsAreWrappedPlacedAndFramed) {
    DrawingEngine engine;
    engine.BeginDoc();
    engine.TableSettings().CellPadding = TveRect{2, 2, 2, 2};
    engine.TableSettings().AutoRowHeight = true;
    engine.TableSettings().Borders.DrawBottom = true;
    engine.TableSettings().DefaultRowHeight = 20;
    std::vector<TveColumn>* columns = engine.BeginTable(2, 10, 10);
    ASSERT_NE(columns, nullptr);
    EXPECT_EQ((*columns)[0].Width, 495);
    (*columns)[0].Width = 50;
    (*columns)[1].Width = 100;
    (*columns)[1].HorzAlign = haRight;
    // The first auto row uses the default height 20 from y 10, so 800 − 10 − 20 remain.
    EXPECT_EQ(engine.NewRowAuto(), 800 - 30);
    engine.SetCellText(0, u"aaaa bbbb");
    engine.SetCellText(1, u"xy");
    // Index 2 is past the two columns, and the expected texts show that nothing is recorded for
    // it.
    engine.SetCellText(2, u"no such column");
    engine.NewRowAuto();
    engine.SetCellImage(0, bitmapOf(4, 4), 8, 6);
    engine.EndTable();
    engine.EndDoc();

    ASSERT_EQ(engine.tables.size(), 1u);
    EXPECT_EQ(engine.tables[0].second.RowHeights, (std::vector<int>{36, 20}));
    std::vector<std::string> texts;
    for (const auto& text : engine.texts)
        texts.push_back(narrow(text.text) + "@" + std::to_string(int(text.x)) + "," + std::to_string(int(text.y)));
    // Text starts at 10 plus the padding of 2. The right-aligned "xy" ends at 160 − 2 in column 1,
    // which spans 60 to 160.
    EXPECT_EQ(texts, (std::vector<std::string>{"aaaa@12,12", "bbbb@12,28", "xy@144,12"}));
    ASSERT_EQ(engine.images.size(), 1u);
    EXPECT_EQ(engine.images[0].X, 12);
    // The second row begins at 10 + 36 = 46, and the image sits inside it after the padding of 2.
    EXPECT_EQ(engine.images[0].Y, 48);
    EXPECT_EQ(engine.images[0].Width, 8);
    // The frame covers both columns and both rows, from 10,10 to 160,66. Bottom borders are drawn
    // per cell, at the end of each row.
    EXPECT_EQ(engine.shapes, (std::vector<std::string>{"rect 10,10,160,66 clear-pen filled", "line 10,46-60,46",
                                                       "line 60,46-160,46", "line 10,66-60,66",
                                                       "line 60,66-160,66"}));
}

TEST_F(TableTest, RowOperationsWithoutATable) {
    DrawingEngine engine;
    engine.BeginDoc();
    // Row calls outside a table return -1, and the cell text and EndTable that follow are ignored.
    EXPECT_EQ(engine.NewRow(10), -1);
    EXPECT_EQ(engine.NewRowAuto(), -1);
    engine.SetCellText(0, u"lost");
    engine.EndTable();
    // A table starting at x 2000 or having no columns is refused with nullptr and records nothing.
    EXPECT_EQ(engine.BeginTable(1, 2000, 0), nullptr);
    EXPECT_EQ(engine.BeginTable(0, 0, 0), nullptr);
    EXPECT_TRUE(engine.recorded().empty());
    engine.EndDoc();
}

}  // namespace
}  // namespace slidemint
