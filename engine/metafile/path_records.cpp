// SPDX-License-Identifier: GPL-2.0-or-later
// Path brackets and path painting records.

#include "engine/custom_document_engine.hpp"
#include "engine/metafile/emf_record_reader.hpp"
#include "engine/metafile/metafile_processor.hpp"

namespace slidemint {
namespace {

// Turns path brackets and path painting records into path items that the engine interprets later,
// so begin, end, close, abort, paint and clip records keep their order in the target. Painting
// items carry the pen and brush current at that record, and every item records the fill rule in
// force.
enum : std::uint32_t {
    BEGINPATH = 59, ENDPATH = 60, CLOSEFIGURE = 61, FILLPATH = 62, STROKEANDFILLPATH = 63, STROKEPATH = 64,
    SELECTCLIPPATH = 67, ABORTPATH = 68
};

// When the target takes no shapes, no item is made, including the brackets, so the target never
// receives half of a path.
void pathItem(TveMetafileProcessor& player, TvePathKind kind, int regionMode = 0) {
    if (!player.Accepts(irShape)) return;
    auto item = std::make_unique<TvePathItem>();
    item->Kind = kind;
    if (kind == pkFillPath || kind == pkStrokeAndFillPath || kind == pkStrokePath) {
        item->Pen = player.State().Pen;
        item->Brush = player.State().Brush;
    }
    item->RegionMode = regionMode;
    item->AlternateFill = player.State().AlternateFill();
    player.AppendItem(std::move(item));
}

}  // namespace

bool PlayPathRecord(TveMetafileProcessor& player, const EmfRecord& record) {
    switch (record.type()) {
    case BEGINPATH: pathItem(player, pkBeginPath); return true;
    case ENDPATH: pathItem(player, pkEndPath); return true;
    case CLOSEFIGURE: pathItem(player, pkCloseFigure); return true;
    case ABORTPATH: pathItem(player, pkAbortPath); return true;
    case FILLPATH: pathItem(player, pkFillPath); return true;
    case STROKEANDFILLPATH: pathItem(player, pkStrokeAndFillPath); return true;
    case STROKEPATH: pathItem(player, pkStrokePath); return true;
    // The clip mode comes from the 32-bit field at byte 8 and is passed on unchanged as
    // RegionMode.
    case SELECTCLIPPATH: pathItem(player, pkSelectClipPath, record.i32(8)); return true;
    default: return false;
    }
}

}  // namespace slidemint
