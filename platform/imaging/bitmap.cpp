// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/imaging/bitmap.hpp"

#include <algorithm>
#include <stdexcept>

namespace slidemint {

// Implements an uncompressed raster held as one byte vector of padded rows, plus a palette for the
// 1-, 4- and 8-bit formats. Every pixel access goes through scanLine, which finds a row by
// multiplying the row number by the stride. The indexed formats then pick bits out of that row,
// and the direct formats read B, G, R bytes. Colour writes into an indexed bitmap go through
// nearestPaletteIndex, so they depend on the palette already set: change the palette first, then
// paint.
int bitsPerPixel(PixelFormat format) {
    switch (format) {
    case PixelFormat::Indexed1: return 1;
    case PixelFormat::Indexed4: return 4;
    case PixelFormat::Indexed8: return 8;
    case PixelFormat::Bgr24: return 24;
    case PixelFormat::Bgra32: return 32;
    }
    return 24;
}

Bitmap::Bitmap(int width, int height, PixelFormat format) : format_(format) {
    // Sides may run from 0 to 65536; a zero side is allowed and gives an empty bitmap with no
    // pixel bytes.
    if (width < 0 || height < 0) throw std::invalid_argument("Bitmap: negative size");
    constexpr int maxSide = 1 << 16;
    if (width > maxSide || height > maxSide) throw std::invalid_argument("Bitmap: size too large");
    width_ = width;
    height_ = height;
    // Rows are padded to whole 32-bit words. A 10-pixel Bgr24 row needs 240 bits, and (240 + 31) /
    // 32 = 8 words gives 32 bytes. A 3-pixel Indexed1 row needs 3 bits and still takes 4 bytes.
    stride_ = ((static_cast<std::size_t>(width) * bitsPerPixel(format) + 31) / 32) * 4;
    pixels_.assign(stride_ * static_cast<std::size_t>(height), 0);
    int bits = bitsPerPixel(format);
    if (bits <= 8) {
        int entries = 1 << bits;
        palette_.resize(entries);
        for (int i = 0; i < entries; ++i) {
            // The grey levels are spread evenly from 0 to 255: 1 bit gives 0 and 255, and 4 bits
            // give steps of 17 (0, 17, ..., 255). Each level fills red, green and blue alike.
            std::uint32_t level = static_cast<std::uint32_t>(i * 255 / (entries - 1));
            palette_[i] = level | (level << 8) | (level << 16);
        }
    }
}

// There is no range check: y must lie in 0..height-1, and the row starts stride times y bytes into
// the pixel vector.
std::uint8_t* Bitmap::scanLine(int y) {
    return pixels_.data() + stride_ * static_cast<std::size_t>(y);
}

const std::uint8_t* Bitmap::scanLine(int y) const {
    return pixels_.data() + stride_ * static_cast<std::size_t>(y);
}

namespace {

std::uint32_t colorFromBgr(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[2]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[0]) << 16);
}

void storeBgr(std::uint8_t* p, std::uint32_t color) {
    p[0] = static_cast<std::uint8_t>(color >> 16);
    p[1] = static_cast<std::uint8_t>(color >> 8);
    p[2] = static_cast<std::uint8_t>(color);
}

int channelDistance(std::uint32_t a, std::uint32_t b, int shift) {
    int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    return d * d;
}

}  // namespace

unsigned Bitmap::pixelIndex(int x, int y) const {
    const std::uint8_t* row = scanLine(y);
    switch (format_) {
    // The leftmost pixel sits in the top bit, so x = 0 is bit 7 of byte 0 and x = 9 is bit 6 of
    // byte 1.
    case PixelFormat::Indexed1: return (row[x / 8] >> (7 - x % 8)) & 1u;
    // An even x takes the high nibble, so x = 5 is the low nibble of byte 2.
    case PixelFormat::Indexed4: return (row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0Fu;
    case PixelFormat::Indexed8: return row[x];
    case PixelFormat::Bgr24:
    case PixelFormat::Bgra32: break;
    }
    return 0;
}

void Bitmap::setPixelIndex(int x, int y, unsigned index) {
    std::uint8_t* row = scanLine(y);
    switch (format_) {
    case PixelFormat::Indexed1: {
        auto mask = static_cast<std::uint8_t>(0x80u >> (x % 8));
        // Only this pixel's bit changes, and only the low bit of index counts.
        row[x / 8] = static_cast<std::uint8_t>((index & 1u) ? (row[x / 8] | mask) : (row[x / 8] & ~mask));
        break;
    }
    case PixelFormat::Indexed4: {
        int shift = x % 2 == 0 ? 4 : 0;
        // The neighbouring nibble is kept, and index is cut to its low four bits.
        row[x / 2] = static_cast<std::uint8_t>((row[x / 2] & ~(0x0F << shift)) | ((index & 0x0Fu) << shift));
        break;
    }
    case PixelFormat::Indexed8: row[x] = static_cast<std::uint8_t>(index); break;
    case PixelFormat::Bgr24:
    case PixelFormat::Bgra32: break;
    }
}

std::uint32_t Bitmap::pixelColor(int x, int y) const {
    const std::uint8_t* row = scanLine(y);
    switch (format_) {
    case PixelFormat::Bgr24: return colorFromBgr(row + 3 * static_cast<std::size_t>(x));
    case PixelFormat::Bgra32: return colorFromBgr(row + 4 * static_cast<std::size_t>(x));
    default: break;
    }
    unsigned index = pixelIndex(x, y);
    // An index past the palette's end, which happens when the palette is shorter than the format
    // allows, reads as black.
    return index < palette_.size() ? palette_[index] : 0u;
}

void Bitmap::setPixelColor(int x, int y, std::uint32_t color) {
    std::uint8_t* row = scanLine(y);
    switch (format_) {
    case PixelFormat::Bgr24: storeBgr(row + 3 * static_cast<std::size_t>(x), color); return;
    case PixelFormat::Bgra32: {
        std::uint8_t* p = row + 4 * static_cast<std::size_t>(x);
        storeBgr(p, color);
        // Alpha is forced to 255, so a colour write never leaves a 32-bit pixel transparent.
        p[3] = 0xFF;
        return;
    }
    default: setPixelIndex(x, y, nearestPaletteIndex(color)); return;
    }
}

unsigned Bitmap::nearestPaletteIndex(std::uint32_t color) const {
    unsigned best = 0;
    // Starts above the largest possible distance, 3 * 255 * 255 = 195075, so the first entry
    // always replaces it.
    int bestDistance = 1 << 30;
    for (std::size_t i = 0; i < palette_.size(); ++i) {
        int distance = channelDistance(color, palette_[i], 0) + channelDistance(color, palette_[i], 8) +
                       channelDistance(color, palette_[i], 16);
        // The comparison is strict, so on equal distances the lower index wins; an empty palette
        // yields 0.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<unsigned>(i);
        }
    }
    return best;
}

void Bitmap::fill(std::uint32_t color) {
    if (empty()) return;
    // Row 0 is painted through setPixelColor, so an indexed format gets its palette lookup here.
    // Every later row is a byte copy of row 0, padding included.
    for (int x = 0; x < width_; ++x) setPixelColor(x, 0, color);
    for (int y = 1; y < height_; ++y) std::copy(scanLine(0), scanLine(0) + stride_, scanLine(y));
}

}  // namespace slidemint
