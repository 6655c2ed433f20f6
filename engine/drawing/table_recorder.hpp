// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/items/table_item.hpp"

namespace slidemint {

// The table between BeginTable and EndTable: its rows so far and where the
// page breaks fall. Each row is placed once, when the next row starts or
// the table ends, so splitting stays linear in the number of rows.
class TableRecorder {
public:
    // Rows go down to `firstPageBottom` on the table's own page; later pages
    // hold rows from `laterPageTop` to `laterPageBottom`. Without `splits`
    // every row stays on the first page.
    TableRecorder(std::unique_ptr<TveTableItem> table, double firstPageBottom, double laterPageTop,
                  double laterPageBottom, bool splits)
        : Table(std::move(table)), firstPageBottom_(firstPageBottom), laterPageTop_(laterPageTop),
          laterPageBottom_(laterPageBottom), splits_(splits), placed_{true, Table->Y, 0} {}

    // The tallest row a page can hold.
    double printableHeight() const { return laterPageBottom_ - laterPageTop_; }

    // Places the rows not placed yet (all but those added later) for good.
    void placeRows() {
        for (; placedRows_ < Table->RowHeights.size(); ++placedRows_)
            if (add(placed_, Table->RowHeights[placedRows_])) pageStarts_.push_back(placedRows_);
    }

    // The height free below the table, the rows not placed yet included.
    double roomBelow() const {
        Segment segment = placed_;
        for (std::size_t row = placedRows_; row < Table->RowHeights.size(); ++row)
            add(segment, Table->RowHeights[row]);
        return bottomOf(segment) - (segment.top + segment.used);
    }

    // Index of the first row of each page after the first.
    const std::vector<std::size_t>& pageStarts() const { return pageStarts_; }

    std::unique_ptr<TveTableItem> Table;

private:
    struct Segment {
        bool firstPage;
        double top;
        double used;
    };

    double bottomOf(const Segment& segment) const {
        return segment.firstPage ? firstPageBottom_ : laterPageBottom_;
    }

    // Adds a row to the segment; true when the row starts a new page.
    bool add(Segment& segment, double height) const {
        const bool fits = segment.top + segment.used + height <= bottomOf(segment) + 1e-9;
        const bool freshPage = !segment.firstPage && segment.used == 0;
        if (fits || freshPage || !splits_) {
            segment.used += height;
            return false;
        }
        segment = Segment{false, laterPageTop_, height};
        return true;
    }

    double firstPageBottom_;
    double laterPageTop_;
    double laterPageBottom_;
    bool splits_;
    Segment placed_;
    std::size_t placedRows_ = 0;
    std::vector<std::size_t> pageStarts_;
};

}  // namespace slidemint
