// SPDX-License-Identifier: GPL-2.0-or-later
// Blit records: image items with raster operations, two-pass blits merged
// into one picture, banded pictures, and blits without a bitmap as fills.

#include <algorithm>
#include <cmath>

#include "engine/custom_document_engine.hpp"
#include "engine/metafile/emf_record_reader.hpp"
#include "engine/metafile/metafile_bitmap.hpp"
#include "engine/metafile/metafile_processor.hpp"

namespace slidemint {
namespace {

enum : std::uint32_t { BITBLT = 76, STRETCHBLT = 77, MASKBLT = 78, SETDIBITSTODEVICE = 80, STRETCHDIBITS = 81 };
constexpr int OPAQUE = 2;
constexpr int R2_COPYPEN = 13;

// The fields of a blit record, wherever its type keeps them.
struct Blit {
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    std::uint32_t rop = 0x00CC0020;  // SRCCOPY
    std::uint32_t offBmi = 0, cbBmi = 0, offBits = 0, cbBits = 0;
    std::uint32_t startScan = 0, scans = 0;
    bool hasMask = false;
    std::uint32_t offBmiMask = 0, cbBmiMask = 0, offBitsMask = 0, cbBitsMask = 0;
    // The source rectangle, in the bitmap's pixels; no width when the
    // record gives none.
    std::int32_t xSrc = 0, ySrc = 0, cxSrc = 0, cySrc = 0;
    bool yFromBottom = false;  // a bottom-up bitmap placed by StretchDIBits: y counts from its last row
};

// Fills the first nine fields in declaration order (x, y, width, height, rop, offBmi, cbBmi,
// offBits, cbBits) from offsets that depend on the record type; the fields not named keep their
// defaults.
Blit readBlit(const EmfRecord& r) {
    Blit b;
    if (r.type() == BITBLT || r.type() == STRETCHBLT || r.type() == MASKBLT) {
        b = {r.i32(24), r.i32(28), r.i32(32), r.i32(36), r.u32(40), r.u32(84), r.u32(88), r.u32(92), r.u32(96)};
        b.xSrc = r.i32(44);
        b.ySrc = r.i32(48);
        // Only StretchBlt records carry their own source size; for BitBlt and MaskBlt the source
        // is as large as the destination.
        b.cxSrc = r.type() == STRETCHBLT ? r.i32(100) : b.width;
        b.cySrc = r.type() == STRETCHBLT ? r.i32(104) : b.height;
        // Only MaskBlt records have a second bitmap, read later as the mask.
        if (r.type() == MASKBLT) {
            b.hasMask = true;
            b.offBmiMask = r.u32(112);
            b.cbBmiMask = r.u32(116);
            b.offBitsMask = r.u32(120);
            b.cbBitsMask = r.u32(124);
        }
    } else if (r.type() == SETDIBITSTODEVICE) {
        // SetDIBitsToDevice has no raster operation of its own, so it always copies.
        b = {r.i32(24), r.i32(28), r.i32(40), r.i32(44), 0x00CC0020, r.u32(48), r.u32(52), r.u32(56), r.u32(60)};
        b.startScan = r.u32(68);
        b.scans = r.u32(72);
        // The record's scan count replaces the height, clamped so it still fits a signed 32-bit
        // value; with zero scans the height from the record stays.
        if (b.scans > 0) b.height = static_cast<std::int32_t>(std::min<std::uint32_t>(b.scans, 0x7FFFFFFF));
    } else {
        b = {r.i32(24), r.i32(28), r.i32(72), r.i32(76), r.u32(68), r.u32(48), r.u32(52), r.u32(56), r.u32(60)};
        b.xSrc = r.i32(32);
        b.ySrc = r.i32(36);
        b.cxSrc = r.i32(40);
        b.cySrc = r.i32(44);
        // A bitmap header of at least 12 bytes with a positive height at offset 8 means rows run
        // bottom-up; sourcePart then counts ySrc from the last row.
        b.yFromBottom = b.cbBmi >= 12 && r.i32(b.offBmi + 8) > 0;
    }
    return b;
}

// Reads the record's bounds rectangle from the four integers at offsets 8 to 20.
TveRect boundsOf(const EmfRecord& r) { return {double(r.i32(8)), double(r.i32(12)), double(r.i32(16)), double(r.i32(20))}; }

// A blit that carries no bitmap (a pattern fill): a filled rectangle, or a
// line when the rectangle has no width or no height.
void fillWithoutBitmap(TveMetafileProcessor& player, const EmfRecord& record, const Blit& blit) {
    // BitBlt uses the bounds only when the text target already holds items, otherwise its own
    // destination rectangle; BitBlt and StretchBlt rectangles are not passed through MapRect, the
    // other types map their bounds.
    TveRect r;
    if (record.type() == BITBLT) {
        r = player.Accepts(irText) && player.TextTargetHasItems()
                ? boundsOf(record)
                : TveRect{double(blit.x), double(blit.y), double(blit.x) + blit.width, double(blit.y) + blit.height};
    } else if (record.type() == STRETCHBLT) {
        r = boundsOf(record);
    } else {
        const TveRect b = boundsOf(record);
        r = player.MapRect(b.Left, b.Top, b.Right, b.Bottom, false);
    }
    // The rectangle is worked out first, but nothing is appended unless shapes are accepted.
    if (!player.Accepts(irShape)) return;
    // Scales by resolution times placement and then shifts by the origin; for example with sx 2
    // and OriginX 10, a Left of 5 becomes 20.
    const double sx = player.ResolutionX * player.PlacementX, sy = player.ResolutionY * player.PlacementY;
    r = {r.Left * sx + player.OriginX(), r.Top * sy + player.OriginY(), r.Right * sx + player.OriginX(),
         r.Bottom * sy + player.OriginY()};
    const TveMetafileState& state = player.State();
    auto item = std::make_unique<TveShapeItem>();
    item->Points = {{r.Left, r.Top}, {r.Right, r.Bottom}};
    item->Pen = state.Pen;
    // A degenerate rectangle draws as a line in the brush colour, since a zero-area fill would
    // show nothing.
    if (r.width() == 0 || r.height() == 0) {
        item->Kind = skLine;
        item->Pen.Color = state.Brush.Color;
    } else {
        item->Kind = skRectangle;
        item->Brush = state.Brush;
        // An opaque background outlines the fill in the background colour; otherwise the outline
        // is hidden.
        if (state.BackgroundMode == OPAQUE) {
            item->Pen.Color = state.BackgroundColor;
            item->Pen.Style = psSolid;
        } else {
            item->Pen.Style = psClear;
        }
        // The copy-pen mix overrides the colour chosen above, so the outline matches the fill.
        if (state.Rop2 == R2_COPYPEN) item->Pen.Color = state.Brush.Color;
    }
    player.AppendItem(std::move(item));
}

// Mapping can flip the rectangle, so min and abs normalise it: a mapped Left 50 and Right 10 give
// X 10 and Width 40.
std::unique_ptr<TveImageItem> imageItem(TveMetafileProcessor& player, const Blit& blit) {
    const TveRect mapped = player.MapRect(blit.x, blit.y, double(blit.x) + blit.width, double(blit.y) + blit.height);
    auto item = std::make_unique<TveImageItem>();
    item->X = std::min(mapped.Left, mapped.Right);
    item->Y = std::min(mapped.Top, mapped.Bottom);
    item->Width = std::abs(mapped.width());
    item->Height = std::abs(mapped.height());
    item->DisplayRect = {item->X, item->Y, item->X + item->Width, item->Y + item->Height};
    item->ImageSettings.Assign(player.Engine().ImageSettings());
    item->Brush = player.State().Brush;
    return item;
}

// The part of the bitmap the record's source rectangle takes: a cropped
// picture shows only that part in its place. The whole bitmap when the
// rectangle covers it, is empty or reaches outside it.
Bitmap sourcePart(Bitmap bitmap, const Blit& b) {
    // Empty, negative or out-of-range source rectangles fall back to the whole bitmap; the 64-bit
    // sums keep a huge xSrc + cxSrc from overflowing.
    if (b.cxSrc <= 0 || b.cySrc <= 0 || b.xSrc < 0 || b.ySrc < 0) return bitmap;
    if (std::int64_t{b.xSrc} + b.cxSrc > bitmap.width() || std::int64_t{b.ySrc} + b.cySrc > bitmap.height())
        return bitmap;
    if (b.cxSrc == bitmap.width() && b.cySrc == bitmap.height()) return bitmap;
    // For bottom-up rows the top is counted from the end: a height of 80 with ySrc 5 and cySrc 30
    // gives top 45, so rows 45 to 74 are copied.
    const int top = b.yFromBottom ? bitmap.height() - b.ySrc - b.cySrc : b.ySrc;
    Bitmap part(b.cxSrc, b.cySrc, PixelFormat::Bgr24);
    for (int y = 0; y < b.cySrc; ++y)
        for (int x = 0; x < b.cxSrc; ++x) part.setPixelColor(x, y, bitmap.pixelColor(b.xSrc + x, top + y));
    return part;
}

// Positions agree within 1e-6 engine units, to absorb rounding from mapping.
bool samePlace(const TveImageItem& a, const TveImageItem& b) {
    auto same = [](double u, double v) { return std::abs(u - v) < 1e-6; };
    return same(a.X, b.X) && same(a.Y, b.Y) && same(a.Width, b.Width) && same(a.Height, b.Height);
}

// A band starting at scan 0 opens a new image item with an empty picture; later bands append rows
// to the last image.
void addBand(TveMetafileProcessor& player, const Blit& blit, Bitmap band) {
    if (blit.startScan == 0) player.AppendImage(imageItem(player, blit), Bitmap());
    int rows = 0;
    const int bandRows = band.height();
    TveImageItem* last = player.AddBandToLastImage(std::move(band), &rows);
    if (!last || blit.startScan == 0) return;
    // The item grows by the band's rows at the height each row had so far.
    const int rowsBefore = rows - bandRows;
    // Example: Height 30 over 10 earlier rows gives rowHeight 3; after a 5-row band, rows is 15
    // and Height becomes 45. With no earlier rows, one length unit per row is used.
    const double rowHeight = rowsBefore > 0 ? last->Height / rowsBefore : player.LengthScaleY();
    last->Height = rows * rowHeight;
    last->DisplayRect.Bottom = last->Y + last->Height;
}

void blit(TveMetafileProcessor& player, const EmfRecord& record) {
    const Blit b = readBlit(record);
    // Only SetDIBitsToDevice passes a row count, capped at 65536; other types pass zero.
    const int bandRows = record.type() == SETDIBITSTODEVICE ? static_cast<int>(std::min<std::uint32_t>(b.scans, 1 << 16)) : 0;
    std::optional<Bitmap> bitmap = ReadRecordBitmap(record, b.offBmi, b.cbBmi, b.offBits, b.cbBits, bandRows);
    // A record without a readable bitmap is treated as a pattern fill.
    if (!bitmap) {
        fillWithoutBitmap(player, record, b);
        return;
    }
    std::optional<Bitmap> mask;
    if (b.hasMask) mask = ReadRecordBitmap(record, b.offBmiMask, b.cbBmiMask, b.offBitsMask, b.cbBitsMask);
    // The mask is read before this check, but nothing is drawn when images are not accepted or the
    // bitmap has no pixels.
    if (!player.Accepts(irImage) || bitmap->empty()) return;
    // Each pixel touched is charged to the player's work budget, here and before each raster pass
    // below.
    player.ChargePixelWork(std::int64_t{bitmap->width()} * bitmap->height());
    if (record.type() == SETDIBITSTODEVICE) {
        addBand(player, b, std::move(*bitmap));
        return;
    }
    // Masked blits keep the whole bitmap; cropping would happen only for unmasked ones.
    if (!b.hasMask) bitmap = sourcePart(std::move(*bitmap), b);
    auto item = imageItem(player, b);
    // A BitBlt is appended as the picture itself, without the raster-operation path below.
    if (record.type() == BITBLT) {
        player.AppendImage(std::move(item), std::move(*bitmap));
        return;
    }
    const std::uint32_t pattern = player.State().Brush.Color;
    const Bitmap* maskBitmap = mask ? &*mask : nullptr;
    Bitmap* picture = nullptr;
    TveImageItem* last = player.LastImageItem(&picture);
    // A second blit onto the exact place of the last image is combined into that image's picture,
    // so two-pass blits give one image.
    if (last && samePlace(*last, *item) && !picture->empty()) {
        player.ChargePixelWork(std::int64_t{picture->width()} * picture->height());
        DrawWithRasterOperation(*picture, *bitmap, b.rop, pattern, maskBitmap);
        return;
    }
    player.ChargePixelWork(std::int64_t{bitmap->width()} * bitmap->height());
    // Otherwise a new picture is built from the bitmap, the raster operation, the brush colour as
    // pattern and the optional mask.
    player.AppendImage(std::move(item), PictureWithRasterOperation(*bitmap, b.rop, pattern, maskBitmap));
}

}  // namespace

// Returns true only for the five blit record types; for any other record it returns false, leaving
// the record to other handlers.
bool PlayBitmapRecord(TveMetafileProcessor& player, const EmfRecord& record) {
    switch (record.type()) {
    case BITBLT: case STRETCHBLT: case MASKBLT: case SETDIBITSTODEVICE: case STRETCHDIBITS:
        blit(player, record);
        return true;
    default: return false;
    }
}

}  // namespace slidemint
