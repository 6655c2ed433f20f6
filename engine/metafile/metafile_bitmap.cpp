// SPDX-License-Identifier: GPL-2.0-or-later
// Bitmaps carried by metafile records, and the raster operations that draw
// them.

#include "engine/metafile/metafile_bitmap.hpp"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <vector>

#include "engine/metafile/emf_record_reader.hpp"
#include "platform/imaging/bmp_codec.hpp"

namespace slidemint {
namespace {

// Writes little-endian into an existing slot of the rebuilt bitmap file.
void putU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::int32_t getI32(const std::vector<std::uint8_t>& in, std::size_t at) {
    return static_cast<std::int32_t>(std::uint32_t(in[at]) | std::uint32_t(in[at + 1]) << 8 |
                                     std::uint32_t(in[at + 2]) << 16 | std::uint32_t(in[at + 3]) << 24);
}

// The result of a ternary raster operation on 24-bit colours: bit i of
// `operation` gives the result for pattern, source, destination bits
// (i >> 2, i >> 1, i) & 1.
std::uint32_t rasterOperation(std::uint8_t operation, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
    // Common operations take a fast path: 0xCC returns the source, 0x88 returns source AND
    // destination, and 0xEE returns source OR destination.
    switch (operation) {
    case 0xCC: return s;
    case 0x88: return s & d;
    case 0xEE: return s | d;
    default: break;
    }
    std::uint32_t result = 0;
    // Each set bit i adds the pixels where pattern, source and destination bits match i's three
    // bits. For example, 0xF0 sets bits 4 to 7, all with i & 4, so the sum reduces to the pattern.
    for (int i = 0; i < 8; ++i)
        if (operation >> i & 1) result |= (i & 4 ? p : ~p) & (i & 2 ? s : ~s) & (i & 1 ? d : ~d);
    // The complements set the top byte, so the result is cut back to 24 bits.
    return result & 0xFFFFFF;
}

bool maskBit(const Bitmap& mask, int x, int y) {
    const PixelFormat format = mask.pixelFormat();
    // For indexed masks a bit counts as set when the palette index is non-zero. For other formats
    // it is set when the colour is not black.
    if (format == PixelFormat::Indexed1 || format == PixelFormat::Indexed4 || format == PixelFormat::Indexed8)
        return mask.pixelIndex(x, y) != 0;
    return mask.pixelColor(x, y) != 0;
}

}  // namespace

std::optional<Bitmap> ReadRecordBitmap(const EmfRecord& record, std::uint32_t offBmi, std::uint32_t cbBmi,
                                       std::uint32_t offBits, std::uint32_t cbBits, int bandRows) {
    // Either size being 0 means the record carries no bitmap. It is not treated as an error.
    if (cbBmi == 0 || cbBits == 0) return std::nullopt;
    // Both parts are bounds-checked against the record before any byte of them is read.
    const auto header = record.bytes(offBmi, cbBmi);
    const auto bits = record.bytes(offBits, cbBits);
    if (cbBmi < 12) throw EMalformedRecord("the bitmap header is only " + std::to_string(cbBmi) + " bytes");
    // The 14 extra bytes hold the bitmap file header written below. The info header and colour
    // table are copied after it.
    std::vector<std::uint8_t> file(14 + std::size_t{cbBmi});
    std::copy(header.begin(), header.end(), file.begin() + 14);
    const std::uint32_t headerSize = std::uint32_t(header[0]) | std::uint32_t(header[1]) << 8 |
                                     std::uint32_t(header[2]) << 16 | std::uint32_t(header[3]) << 24;
    std::int64_t width = 0, height = 0;
    // A header of at least 40 bytes keeps signed 32-bit width and height at file offsets 18 and 22
    // (header offsets 4 and 8). A negative height means rows run top-down.
    if (headerSize >= 40 && cbBmi >= 40) {
        width = getI32(file, 18);
        height = getI32(file, 22);
        if (bandRows > 0) {
            // For a band the height becomes the band's row count, and the sign is kept so the row
            // order survives. For example, -600 with 50 band rows becomes -50.
            height = height < 0 ? -std::int64_t{bandRows} : bandRows;
            putU32(file, 22, static_cast<std::uint32_t>(static_cast<std::int32_t>(height)));
        }
    } else {
        // A 12-byte core header stores unsigned 16-bit width and height at offsets 4 and 6.
        width = std::uint16_t(header[4] | header[5] << 8);
        height = std::uint16_t(header[6] | header[7] << 8);
    }
    // Absolute values are used so that a top-down (negative) height is checked the same way. The
    // values are 64-bit, so the product of two 32-bit values cannot overflow.
    if (std::llabs(width) * std::llabs(height) > MaxMetafilePicturePixels)
        throw EMalformedRecord("a bitmap of " + std::to_string(width) + " x " + std::to_string(height) +
                               " pixels is too large");
    file[0] = 'B';
    file[1] = 'M';
    // The file size at 2 and the bits' offset at 10 are set before the bits are appended. The
    // offset is 14 plus cbBmi, so the colour table stays between the header and the bits.
    putU32(file, 2, static_cast<std::uint32_t>(file.size() + cbBits));
    putU32(file, 10, static_cast<std::uint32_t>(file.size()));
    file.insert(file.end(), bits.begin(), bits.end());
    try {
        return decodeBmp(file, "the bitmap of a metafile record");
    } catch (const std::exception& error) {
        // Any decoding failure becomes a skipped record rather than a fatal error.
        throw EMalformedRecord(error.what());
    }
}

void DrawWithRasterOperation(Bitmap& target, const Bitmap& source, std::uint32_t rop, std::uint32_t pattern,
                             const Bitmap* mask) {
    if (target.empty() || source.empty()) return;
    // Bits 16-23 hold the foreground operation and bits 24-31 the background one. The background
    // operation is used only where a mask bit is 0.
    const auto fore = static_cast<std::uint8_t>(rop >> 16);
    const auto back = static_cast<std::uint8_t>(rop >> 24);
    const std::int64_t tw = target.width(), th = target.height();
    for (int y = 0; y < th; ++y) {
        // Nearest-pixel scaling maps target row y to source row y*sourceHeight/targetHeight in
        // 64-bit. For example, 8 target rows over 4 source rows map row 5 to row 2.
        const int sy = static_cast<int>(y * std::int64_t{source.height()} / th);
        for (int x = 0; x < tw; ++x) {
            const int sx = static_cast<int>(x * std::int64_t{source.width()} / tw);
            std::uint8_t operation = fore;
            if (mask && !mask->empty()) {
                // The mask is scaled to the target separately, so it may differ in size from the
                // source.
                const int mx = static_cast<int>(x * std::int64_t{mask->width()} / tw);
                const int my = static_cast<int>(y * std::int64_t{mask->height()} / th);
                if (!maskBit(*mask, mx, my)) operation = back;
            }
            target.setPixelColor(x, y, rasterOperation(operation, pattern, source.pixelColor(sx, sy),
                                                       target.pixelColor(x, y)));
        }
    }
}

Bitmap PictureWithRasterOperation(const Bitmap& source, std::uint32_t rop, std::uint32_t pattern,
                                  const Bitmap* mask) {
    Bitmap picture(source.width(), source.height(), PixelFormat::Bgr24);
    // The white background is the destination that the raster operation combines with.
    picture.fill(0xFFFFFF);
    DrawWithRasterOperation(picture, source, rop, pattern, mask);
    return picture;
}

Bitmap StackBands(const Bitmap& picture, const std::vector<Bitmap>& bands) {
    // With no bands the picture is returned unchanged, keeping its own format.
    if (bands.empty()) return picture;
    int rows = picture.height();
    for (const Bitmap& band : bands) rows += band.height();
    // The result is as wide as the last band. Narrower parts leave white at their right, and wider
    // parts are cut at this width.
    const int width = bands.back().width();
    Bitmap stacked(width, rows, PixelFormat::Bgr24);
    stacked.fill(0xFFFFFF);
    int top = 0;
    // Parts are copied top to bottom, and top advances by each part's height.
    auto copy = [&](const Bitmap& part) {
        const int columns = std::min(width, part.width());
        for (int y = 0; y < part.height(); ++y)
            for (int x = 0; x < columns; ++x) stacked.setPixelColor(x, top + y, part.pixelColor(x, y));
        top += part.height();
    };
    copy(picture);
    for (const Bitmap& band : bands) copy(band);
    return stacked;
}

}  // namespace slidemint
