// SPDX-License-Identifier: GPL-2.0-or-later
// Records that set the mapping, the drawing modes, the current position
// and the saved states.

#include <cmath>

#include "engine/metafile/emf_record_reader.hpp"
#include "engine/metafile/metafile_numbers.hpp"
#include "engine/metafile/metafile_processor.hpp"

namespace slidemint {
namespace {

enum : std::uint32_t {
    SETWINDOWEXTEX = 9, SETWINDOWORGEX = 10, SETVIEWPORTEXTEX = 11, SETVIEWPORTORGEX = 12, SETMAPMODE = 17,
    SETBKMODE = 18, SETPOLYFILLMODE = 19, SETROP2 = 20, SETSTRETCHBLTMODE = 21, SETTEXTALIGN = 22,
    SETTEXTCOLOR = 24, SETBKCOLOR = 25, MOVETOEX = 27, SCALEVIEWPORTEXTEX = 31, SCALEWINDOWEXTEX = 32,
    SAVEDC = 33, RESTOREDC = 34, SETWORLDTRANSFORM = 35, MODIFYWORLDTRANSFORM = 36, SETMITERLIMIT = 58,
    GDICOMMENT = 70, SETICMMODE = 98
};

constexpr int MM_TEXT = 1;
// TA_BASELINE (24) contains TA_BOTTOM's bit, and TA_CENTER (6) contains TA_RIGHT's bit. For this
// reason setTextAlign compares the masked values whole, largest first.
constexpr std::uint32_t TA_UPDATECP = 1, TA_RIGHT = 2, TA_CENTER = 6, TA_BOTTOM = 8, TA_BASELINE = 24;

TvePoint pointAt(const EmfRecord& record, std::size_t at) { return {double(record.i32(at)), double(record.i32(at + 4))}; }

// The six floats are read in the order eM11, eM12, eM21, eM22, eDx, eDy.
TveXForm transformAt(const EmfRecord& record, std::size_t at) {
    TveXForm x{record.f32(at), record.f32(at + 4), record.f32(at + 8), record.f32(at + 12), record.f32(at + 16),
               record.f32(at + 20)};
    // A NaN or infinite entry rejects the record before the state changes, so later coordinates
    // stay finite.
    for (double v : {x.eM11, x.eM12, x.eM21, x.eM22, x.eDx, x.eDy})
        if (!std::isfinite(v)) throw EMalformedRecord("the transform holds a value that is not a finite number");
    return x;
}

void scaleExtent(const EmfRecord& record, TvePoint& extent) {
    // The numerators and denominators are widened to 64 bits so the products cannot overflow.
    const std::int64_t xNum = record.i32(8), xDenom = record.i32(12), yNum = record.i32(16), yDenom = record.i32(20);
    if (xDenom == 0 || yDenom == 0) throw EMalformedRecord("a scale denominator is 0");
    // The extent is truncated to an integer, then multiplied and divided with integer division.
    // For example, 1000*3/4 gives 750, and 5*1/2 gives 2.
    extent.X = double(std::int64_t(extent.X) * xNum / xDenom);
    extent.Y = double(std::int64_t(extent.Y) * yNum / yDenom);
}

void setTextAlign(TveMetafileState& state, std::uint32_t flags) {
    const std::uint32_t vertical = flags & TA_BASELINE;
    // For example, flags 26 give vertical 24 (baseline) and horizontal 2 (right). Flags 0 give top
    // and left.
    state.TextVertical = vertical == TA_BASELINE ? tvBaseline : vertical == TA_BOTTOM ? tvBottom : tvTop;
    const std::uint32_t horizontal = flags & TA_CENTER;
    state.TextHorizontal = horizontal == TA_CENTER ? thCenter : horizontal == TA_RIGHT ? thRight : thLeft;
    state.UpdateCurrentPosition = (flags & TA_UPDATECP) != 0;
}

void setComment(TveMetafileState& state, const EmfRecord& record) {
    // The data length at 8 is checked against the record before any byte is read.
    const std::uint32_t length = record.u32(8);
    const auto data = record.bytes(12, length);
    std::string name;
    // The name is the run of leading ASCII letters and digits. For example, data "AB1-x" gives
    // "AB1", and a non-alphanumeric first byte gives an empty name.
    for (std::uint8_t c : data) {
        if (!std::isalnum(c)) break;
        name += static_cast<char>(c);
    }
    state.CommentName = name;
}

void modifyWorld(TveMetafileState& state, const EmfRecord& record) {
    const TveXForm given = transformAt(record, 8);
    // The mode at offset 32 selects the update. 1 resets to identity, 2 and 3 compose the given
    // transform with the current one in opposite orders, and any other value replaces it. The
    // transform is validated first even in mode 1.
    switch (record.u32(32)) {
    case 1: state.WorldTransform = TveXForm(); break;
    case 2: state.WorldTransform = given.then(state.WorldTransform); break;
    case 3: state.WorldTransform = state.WorldTransform.then(given); break;
    default: state.WorldTransform = given; break;
    }
}

}  // namespace

bool PlayMappingRecord(TveMetafileProcessor& player, const EmfRecord& record) {
    TveMetafileState& state = player.State();
    switch (record.type()) {
    // Changing an extent changes the window-to-viewport ratio, so the scales are recomputed.
    // Origins are used directly by Map and need no recompute.
    case SETWINDOWEXTEX: state.WindowExtent = pointAt(record, 8); state.RecomputeScales(); return true;
    case SETVIEWPORTEXTEX: state.ViewportExtent = pointAt(record, 8); state.RecomputeScales(); return true;
    case SETWINDOWORGEX: state.WindowOrigin = pointAt(record, 8); return true;
    case SETVIEWPORTORGEX: state.ViewportOrigin = pointAt(record, 8); return true;
    case SCALEVIEWPORTEXTEX: scaleExtent(record, state.ViewportExtent); state.RecomputeScales(); return true;
    case SCALEWINDOWEXTEX: scaleExtent(record, state.WindowExtent); state.RecomputeScales(); return true;
    case SETMAPMODE:
        state.MapMode = record.i32(8);
        // MM_TEXT maps one logical unit to one device unit. Origins, extents and scales go back to
        // identity here. Other modes keep the extents already set.
        if (state.MapMode == MM_TEXT) {
            state.WindowOrigin = state.ViewportOrigin = TvePoint{};
            state.WindowExtent = state.ViewportExtent = TvePoint{1, 1};
            state.ScaleX = state.ScaleY = 1.0;
        }
        return true;
    case SETBKMODE: state.BackgroundMode = record.i32(8); return true;
    case SETBKCOLOR: state.BackgroundColor = ColorRef(record.u32(8)); return true;
    case SETTEXTCOLOR: state.TextColor = ColorRef(record.u32(8)); return true;
    case SETPOLYFILLMODE: state.PolyFillMode = record.i32(8); return true;
    case SETROP2: state.Rop2 = record.i32(8); return true;
    case SETSTRETCHBLTMODE: state.StretchMode = record.i32(8); return true;
    case SETMITERLIMIT: state.MiterLimit = record.u32(8); return true;
    case SETICMMODE: state.IcmMode = record.i32(8); return true;
    case SETTEXTALIGN: setTextAlign(state, record.u32(8)); return true;
    case MOVETOEX:
        state.CurrentPosition = pointAt(record, 8);
        // A new current position starts a fresh run of text, so the advance carried from earlier
        // text output is dropped.
        state.RunningAdvance = 0;
        return true;
    case SAVEDC: player.SaveState(); return true;
    // The signed value passes unchanged. RestoreState reads negatives as relative to the newest
    // saved state and positives as absolute positions.
    case RESTOREDC: player.RestoreState(record.i32(8)); return true;
    case SETWORLDTRANSFORM: state.WorldTransform = transformAt(record, 8); return true;
    case MODIFYWORLDTRANSFORM: modifyWorld(state, record); return true;
    case GDICOMMENT: setComment(state, record); return true;
    // Any type not listed here goes on to the next handler in the processor's chain.
    default: return false;
    }
}

}  // namespace slidemint
