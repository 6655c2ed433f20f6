// SPDX-License-Identifier: GPL-2.0-or-later
// Clipping records and the end of the metafile.

#include "engine/items/metafile_items.hpp"
#include "engine/metafile/emf_record_reader.hpp"
#include "engine/metafile/metafile_processor.hpp"
#include "engine/metafile/metafile_region.hpp"

namespace slidemint {
namespace {

enum : std::uint32_t { EOF_RECORD = 14, INTERSECTCLIPRECT = 30, EXTSELECTCLIPRGN = 75 };

// Offset 8 holds the byte length of the region data and offset 12 the combine mode. Region
// rectangles are read from offset 16 onward.
void selectClipRegion(TveMetafileProcessor& player, const EmfRecord& record) {
    const std::uint32_t length = record.u32(8);
    const int mode = record.i32(12);
    auto item = std::make_unique<TveClipItem>();
    // A length of 0 means no region. The item is marked as a reset, the state's clip rectangle is
    // cleared, and the combine mode is not used. In the other branch the state's clip rectangle is
    // left as it was.
    if (length == 0) {
        item->Reset = true;
        player.State().ClipRect.reset();
    } else {
        // Each region rectangle is mapped to output coordinates one by one, with the placement
        // origin included by MapRect's default, before the item records them.
        for (const TveRect& r : ReadRegionRects(record, 16, length))
            item->Rects.push_back(player.MapRect(r.Left, r.Top, r.Right, r.Bottom));
        item->CombineMode = mode;
    }
    player.AppendItem(std::move(item));
}

}  // namespace

bool PlayClipRecord(TveMetafileProcessor& player, const EmfRecord& record) {
    switch (record.type()) {
    case INTERSECTCLIPRECT:
        // The mapped rectangle is stored as the state's clip rectangle. No item is appended for
        // this record.
        player.State().ClipRect = player.MapRect(record.i32(8), record.i32(12), record.i32(16), record.i32(20));
        return true;
    case EXTSELECTCLIPRGN: selectClipRegion(player, record); return true;
    // The EOF record clears the clip and appends the end item. Play appends the same item when the
    // data ends without one.
    case EOF_RECORD:
        player.State().ClipRect.reset();
        player.AppendItem(std::make_unique<TveEOFItem>());
        return true;
    // Returning false lets the next Play*Record handler in the processor's chain try this record
    // type.
    default: return false;
    }
}

}  // namespace slidemint
