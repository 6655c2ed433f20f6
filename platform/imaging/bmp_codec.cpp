// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/imaging/bmp_codec.hpp"

#include "platform/imaging/bmp_header.hpp"
#include "platform/imaging/bmp_run_length.hpp"
#include "platform/imaging/image_file.hpp"

#include <algorithm>
#include <bit>

namespace slidemint {

namespace {

// Reads and writes Windows bitmap files to and from Bitmap. Decoding takes the header layout from
// parseBmpLayout, builds a Bitmap of matching depth and copies the palette. It then expands
// run-length data into plain rows when needed and copies the rows into top-down order, unpacking
// bit-field pixels into B, G, R, A bytes. Encoding writes a 14-byte file header, a 40-byte info
// header, the palette and the rows, all little-endian through putU16 and putU32. Any depth other
// than 1, 4, 8 and 24 maps to the 32-bit format.
PixelFormat formatForDepth(int bits) {
    switch (bits) {
    case 1: return PixelFormat::Indexed1;
    case 4: return PixelFormat::Indexed4;
    case 8: return PixelFormat::Indexed8;
    case 24: return PixelFormat::Bgr24;
    default: return PixelFormat::Bgra32;
    }
}

std::vector<std::uint32_t> readPalette(std::span<const std::uint8_t> bytes, const BmpLayout& layout) {
    std::vector<std::uint32_t> palette(layout.paletteEntries);
    for (std::size_t i = 0; i < palette.size(); ++i) {
        // Entries are stored B, G, R, and paletteEntrySize decides whether a fourth byte follows.
        // Each entry is repacked with red in the low byte to match Bitmap's 0x00BBGGRR.
        const std::uint8_t* entry = bytes.data() + layout.paletteOffset + i * layout.paletteEntrySize;
        palette[i] = static_cast<std::uint32_t>(entry[2]) | (static_cast<std::uint32_t>(entry[1]) << 8) |
                     (static_cast<std::uint32_t>(entry[0]) << 16);
    }
    return palette;
}

// One channel picked out of a 32-bit pixel by its mask and scaled to 8 bits.
std::uint8_t maskedChannel(std::uint32_t pixel, std::uint32_t mask, std::uint8_t whenNoMask) {
    if (mask == 0) return whenNoMask;
    // The mask's lowest set bit gives the shift, and the shifted mask is the channel's largest
    // value.
    int shift = std::countr_zero(mask);
    std::uint32_t top = mask >> shift;
    std::uint32_t value = (pixel & mask) >> shift;
    // Scales the value from 0..top to 0..255 with rounding. The work is done in 64 bits because
    // value * 255 overflows 32 bits for wide masks. For the 5-bit mask 0x7C00, top is 31, and a
    // value of 16 gives (4080 + 15) / 31 = 132.
    return static_cast<std::uint8_t>(top == 0xFF ? value : (static_cast<std::uint64_t>(value) * 255 + top / 2) / top);
}

void unpackBitFieldRow(const std::uint8_t* in, std::uint8_t* out, int width, const BmpLayout& layout) {
    for (int x = 0; x < width; ++x, in += 4, out += 4) {
        std::uint32_t pixel = in[0] | (in[1] << 8) | (in[2] << 16) | (static_cast<std::uint32_t>(in[3]) << 24);
        // masks holds red, green, blue and alpha in that order, so Bitmap's B byte comes from
        // masks[2]. Without an alpha mask pixels are opaque; without a colour mask that channel is
        // 0.
        out[0] = maskedChannel(pixel, layout.masks[2], 0);
        out[1] = maskedChannel(pixel, layout.masks[1], 0);
        out[2] = maskedChannel(pixel, layout.masks[0], 0);
        out[3] = maskedChannel(pixel, layout.masks[3], 0xFF);
    }
}

// Stores the value little-endian and returns the position after it, so that header fields chain
// one after another.
std::uint8_t* putU16(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
    return at + 2;
}

std::uint8_t* putU32(std::uint8_t* at, std::uint32_t value) { return putU16(putU16(at, value), value >> 16); }

// 96 dots per inch divided by 0.0254 metres per inch is 3779.5, rounded to 3780.
constexpr std::uint32_t pixelsPerMetreAt96Dpi = 3780;

}  // namespace

Bitmap decodeBmp(std::span<const std::uint8_t> bytes, const std::string& sourceName) {
    BmpLayout layout = parseBmpLayout(bytes, sourceName);
    Bitmap bitmap(layout.width, layout.height, formatForDepth(layout.bitsPerPixel));
    if (layout.bitsPerPixel <= 8) bitmap.palette() = readPalette(bytes, layout);
    std::vector<std::uint8_t> expanded;
    const std::uint8_t* pixels = bytes.data() + layout.pixelOffset;
    if (layout.runLength) {
        // Expands run-length data into an uncompressed pixel array, which the row loop below then
        // reads like any uncompressed data.
        expanded = expandRunLengthPixels(bytes.subspan(layout.pixelOffset), layout);
        pixels = expanded.data();
    }
    for (int y = 0; y < layout.height; ++y) {
        // Bottom-up files store the last image row first, so file row height - 1 - y becomes
        // bitmap row y.
        int fileRow = layout.topDown ? y : layout.height - 1 - y;
        const std::uint8_t* in = pixels + layout.stride * static_cast<std::size_t>(fileRow);
        if (layout.bitFields)
            unpackBitFieldRow(in, bitmap.scanLine(y), layout.width, layout);
        else
            std::copy(in, in + layout.stride, bitmap.scanLine(y));
    }
    return bitmap;
}

Bitmap readBmpFile(const std::string& path) { return decodeBmp(readImageFileBytes(path), path); }

std::vector<std::uint8_t> encodeBmp(const Bitmap& bitmap, BmpRowOrder order) {
    constexpr std::size_t headersSize = 14 + 40;
    int bits = bitsPerPixel(bitmap.pixelFormat());
    std::size_t paletteEntries = bits <= 8 ? bitmap.palette().size() : 0;
    // The pixel array starts after the 54 header bytes and the palette, at four bytes per palette
    // entry.
    std::size_t pixelOffset = headersSize + 4 * paletteEntries;
    // Bitmap rows are already padded to four bytes, the padding the file format needs, so rows are
    // copied whole.
    std::size_t dataSize = bitmap.stride() * static_cast<std::size_t>(bitmap.height());
    std::vector<std::uint8_t> file(pixelOffset + dataSize, 0);
    std::uint8_t* at = file.data();
    *at++ = 'B';
    *at++ = 'M';
    at = putU32(at, static_cast<std::uint32_t>(file.size()));
    at = putU32(at, 0);
    at = putU32(at, static_cast<std::uint32_t>(pixelOffset));
    at = putU32(at, 40);
    at = putU32(at, static_cast<std::uint32_t>(bitmap.width()));
    // A negative height marks a top-down file.
    at = putU32(at, static_cast<std::uint32_t>(order == BmpRowOrder::TopDown ? -bitmap.height() : bitmap.height()));
    at = putU16(at, 1);
    at = putU16(at, static_cast<std::uint32_t>(bits));
    // Compression 0 means uncompressed rows.
    at = putU32(at, 0);
    at = putU32(at, static_cast<std::uint32_t>(dataSize));
    at = putU32(at, pixelsPerMetreAt96Dpi);
    at = putU32(at, pixelsPerMetreAt96Dpi);
    // A colours-used count of 0 stands for the full 2^bits table, so an explicit count is written
    // only when the palette is shorter.
    bool fullPalette = bits <= 8 && paletteEntries == (std::size_t{1} << bits);
    at = putU32(at, fullPalette ? 0 : static_cast<std::uint32_t>(paletteEntries));
    at = putU32(at, 0);
    for (std::size_t i = 0; i < paletteEntries; ++i) {
        std::uint32_t color = bitmap.palette()[i];
        // Swaps red and blue so that the little-endian store writes B, G, R, 0: red 0x0000FF
        // becomes 0x00FF0000, which is the bytes 00 00 FF 00.
        at = putU32(at, ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF));
    }
    for (int y = 0; y < bitmap.height(); ++y) {
        int fileRow = order == BmpRowOrder::TopDown ? y : bitmap.height() - 1 - y;
        std::copy(bitmap.scanLine(y), bitmap.scanLine(y) + bitmap.stride(),
                  file.data() + pixelOffset + bitmap.stride() * static_cast<std::size_t>(fileRow));
    }
    return file;
}

void writeBmpFile(const std::string& path, const Bitmap& bitmap, BmpRowOrder order) {
    writeImageFileBytes(path, encodeBmp(bitmap, order));
}

}  // namespace slidemint
