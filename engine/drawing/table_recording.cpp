// SPDX-License-Identifier: GPL-2.0-or-later
// Tables: BeginTable, rows and cells, EndTable with page splitting.

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/custom_document_engine.hpp"
#include "engine/drawing/table_recorder.hpp"

namespace slidemint {
namespace {

// A page's lowest usable position: its height less the bottom margin and the footer height.
double bottomLimit(const TvePageGeometry& g) { return g.Height - g.BottomMargin - g.FooterHeight; }

// A page's share of the table: the prototype's settings with rows
// [first, last) moved out of `table`.
std::unique_ptr<TveTableItem> tablePart(const TveTableItem& prototype, TveTableItem& table, std::size_t first,
                                        std::size_t last) {
    // The copy carries the prototype's settings, and the rows of the range are moved out of
    // `table`, leaving moved-from cells behind. The row heights are copied.
    auto part = std::make_unique<TveTableItem>(prototype);
    const auto begin = static_cast<long>(first);
    const auto end = static_cast<long>(last);
    part->Rows.assign(std::make_move_iterator(table.Rows.begin() + begin),
                      std::make_move_iterator(table.Rows.begin() + end));
    part->RowHeights.assign(table.RowHeights.begin() + begin, table.RowHeights.begin() + end);
    // The part's first row index within the whole table.
    part->FirstRow = static_cast<int>(first);
    part->PageRowCount = static_cast<int>(last - first);
    // Copied columns still point at the table they were copied from, so they are pointed at the
    // part.
    for (TveColumn& column : part->Columns) column.Table = part.get();
    return part;
}

}  // namespace

std::vector<TveColumn>* TveCustomDocumentEngine::BeginTable(int columnCount, double x, double y) {
    // Tables use the text item permission. A table already open, a missing target or a column
    // count below 1 yields nullptr.
    if (!AcceptsItem(irText) || !target_ || table_ || columnCount <= 0) return nullptr;
    const TvePoint corner = areaPoint(x, y);
    if (!InsideArea(corner.X, corner.Y)) return nullptr;
    auto table = std::make_unique<TveTableItem>();
    table->Engine = this;
    table->X = corner.X;
    table->Y = corner.Y;
    table->ColumnCount = columnCount;
    table->Font = font_;
    table->Brush = brush_;
    table->Pen = pen_;
    table->TableSettings = tableSettings_;
    table->AvailableWidth = area_.Right - corner.X;
    table->AvailableHeight = area_.Bottom - corner.Y;
    table->TextEffects = textEffects_;
    table->Columns.resize(static_cast<std::size_t>(columnCount));
    for (TveColumn& column : table->Columns) {
        // Starting widths split the available width evenly and are kept in the caller's unit.
        // EndTable converts them to engine units.
        column.Width = FromInternalX(table->AvailableWidth / columnCount);
        column.Table = table.get();
    }
    const TveRect laterArea = bodyAreaOfNextPage();
    // The first page ends at the current page's bottom limit. Later pages run from the next page's
    // body top to the bottom limit of page_'s geometry. Only page-body tables split.
    table_ = std::make_unique<TableRecorder>(std::move(table), bottomLimit(CurrentPageSettings().Geometry()),
                                             laterArea.Top, bottomLimit(page_.Geometry()), targetBand_ == bkPage);
    return &table_->Table->Columns;
}

double TveCustomDocumentEngine::NewRow(double height) {
    if (!table_) return -1;
    TveTableItem& table = *table_->Table;
    // Earlier rows are placed before adding the new one, because the cell setters may still raise
    // the current row's height until the next row begins.
    table_->placeRows();
    // The height is rounded in engine units, and a value that is not finite becomes 0.
    const double internal = std::isfinite(height) ? std::round(ToInternalY(height)) : 0.0;
    // Capped at the floor of the printable height so that one row always fits on a later page,
    // e.g. 700.6 allows at most 700.
    const double limited = std::clamp(internal, 0.0, std::max(0.0, std::floor(table_->printableHeight())));
    table.Rows.emplace_back(static_cast<std::size_t>(table.ColumnCount));
    table.RowHeights.push_back(static_cast<int>(limited));
    table.CurrentRow = static_cast<int>(table.Rows.size()) - 1;
    // Returns the room below the table in the caller's unit, counting the row just added.
    return FromInternalY(table_->roomBelow());
}

double TveCustomDocumentEngine::NewRowAuto() {
    if (!table_) return -1;
    // The default height is converted to the caller's unit because NewRow converts it back to
    // engine units.
    return NewRow(FromInternalY(tableSettings_.DefaultRowHeight));
}

// The cell of the current row in `column`, or nullptr.
static std::shared_ptr<TveDocumentItem>* currentCell(TveTableItem& table, int column) {
    // Only cells of the last row can be reached, and a column outside that row yields nullptr.
    if (table.CurrentRow < 0 || column < 0 || column >= static_cast<int>(table.Rows.back().size())) return nullptr;
    return &table.Rows.back()[static_cast<std::size_t>(column)];
}

void TveCustomDocumentEngine::SetCellText(int column, const std::u16string& text) {
    if (!table_ || !AcceptsItem(irText)) return;
    TveTableItem& table = *table_->Table;
    std::shared_ptr<TveDocumentItem>* cell = currentCell(table, column);
    // The column must also exist in Columns, because its width is read below.
    if (!cell || column >= static_cast<int>(table.Columns.size())) return;
    const TveRect& padding = table.TableSettings.CellPadding;
    auto item = std::make_shared<TveTextItem>();
    item->Font = font_;
    item->Brush = brush_;
    item->TextEffects = textEffects_;
    item->TextFlag = textFlag_;
    // The wrap width is the column width in engine units less the left and right padding.
    const double width =
        ToInternalX(table.Columns[static_cast<std::size_t>(column)].Width) - padding.Left - padding.Right;
    WrapText(ExpandVariables(text, false), item->Lines, font_, false, width, width);
    // Auto height only ever grows the row. Example: 3 lines of 18 plus padding 4 and 4 gives 62,
    // capped at the printable height.
    if (table.TableSettings.AutoRowHeight) {
        const double needed =
            static_cast<double>(item->Lines.size()) * Measurer().lineHeight(font_) + padding.Top + padding.Bottom;
        const double limited = std::min(std::ceil(needed), std::floor(table_->printableHeight()));
        table.RowHeights.back() = std::max(table.RowHeights.back(), static_cast<int>(limited));
    }
    *cell = std::move(item);
}

void TveCustomDocumentEngine::SetCellImage(int column, const TGraphic& graphic, double width, double height) {
    if (!table_ || !AcceptsItem(irImage)) return;
    TveTableItem& table = *table_->Table;
    std::shared_ptr<TveDocumentItem>* cell = currentCell(table, column);
    const double w = ToInternalX(width);
    const double h = ToInternalY(height);
    if (!cell || !std::isfinite(w) || !std::isfinite(h)) return;
    // A negative index means the image was not added, and the cell is then left unchanged.
    const int index = AddImage(graphic);
    if (index < 0) return;
    auto item = std::make_shared<TveImageItem>();
    item->ImageIndex = index;
    item->Width = std::abs(w);
    item->Height = std::abs(h);
    // The display rectangle is relative to the cell, with its origin at the cell's corner.
    item->DisplayRect = TveRect{0, 0, item->Width, item->Height};
    item->ImageSettings.Assign(imageSettings_);
    item->Brush = brush_;
    // The row grows to the image height plus the vertical padding, rounded up and capped at the
    // printable height.
    if (table.TableSettings.AutoRowHeight) {
        const TveRect& padding = table.TableSettings.CellPadding;
        const double limited =
            std::min(std::ceil(item->Height + padding.Top + padding.Bottom), std::floor(table_->printableHeight()));
        table.RowHeights.back() = std::max(table.RowHeights.back(), static_cast<int>(limited));
    }
    *cell = std::move(item);
}

void TveCustomDocumentEngine::EndTable() {
    if (!table_) return;
    const std::unique_ptr<TableRecorder> recorder = std::move(table_);
    // The last row is placed now that no cell can change its height.
    recorder->placeRows();
    TveTableItem& table = *recorder->Table;
    // Column widths were held in the caller's unit until now.
    for (TveColumn& column : table.Columns) column.Width = ToInternalX(column.Width);
    // Rows and heights are moved out so that the prototype copy carries settings and columns but
    // no rows, and they are moved back afterwards.
    std::vector<TveTableRow> rows = std::move(table.Rows);
    std::vector<int> heights = std::move(table.RowHeights);
    table.Rows.clear();
    table.RowHeights.clear();
    const TveTableItem prototype = table;
    table.Rows = std::move(rows);
    table.RowHeights = std::move(heights);

    // Page boundaries: 0, each page start, then the row count. For example 10 rows with starts
    // {4,7} give [0,4), [4,7) and [7,10).
    std::vector<std::size_t> starts{0};
    starts.insert(starts.end(), recorder->pageStarts().begin(), recorder->pageStarts().end());
    starts.push_back(table.Rows.size());
    for (std::size_t page = 0; page + 1 < starts.size() && target_; ++page) {
        // Every part after the first goes on a new page at the area's top.
        if (page > 0) NewPage();
        // Stops splitting when the new page leaves no target.
        if (!target_) return;
        auto part = tablePart(prototype, table, starts[page], starts[page + 1]);
        if (page > 0) part->Y = area_.Top;
        // Empty parts are dropped, except that a table that did not split is recorded even with no
        // rows.
        if (part->PageRowCount > 0 || starts.size() == 2) target_->Items.push_back(std::move(part));
    }
}

}  // namespace slidemint
