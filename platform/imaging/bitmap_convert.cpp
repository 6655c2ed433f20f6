// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/imaging/bitmap_convert.hpp"

#include <algorithm>
#include <unordered_map>

namespace slidemint {

namespace {

// Converts, resizes and composites Bitmap objects through Bitmap's public pixel accessors.
// convertBitmap sends indexed targets to reduceColors, which either keeps the source palette or
// installs the standard palette and maps colours to their nearest entries. Direct targets take a
// byte-copy path between the 24- and 32-bit layouts, or else go colour by colour. A result's
// palette must be set before any pixel is written into it, because setPixelColor and the index
// tables read it. stretchBitmap samples the nearest source pixel, and drawBitmap clips a source
// onto a target.
std::uint32_t rgb(unsigned r, unsigned g, unsigned b) { return r | (g << 8) | (b << 16); }

std::vector<std::uint32_t> vgaPalette() {
    return {rgb(0, 0, 0),       rgb(128, 0, 0),   rgb(0, 128, 0),   rgb(128, 128, 0),
            rgb(0, 0, 128),     rgb(128, 0, 128), rgb(0, 128, 128), rgb(192, 192, 192),
            rgb(128, 128, 128), rgb(255, 0, 0),   rgb(0, 255, 0),   rgb(255, 255, 0),
            rgb(0, 0, 255),     rgb(255, 0, 255), rgb(0, 255, 255), rgb(255, 255, 255)};
}

std::vector<std::uint32_t> cubePalette() {
    std::vector<std::uint32_t> palette;
    for (unsigned r = 0; r < 6; ++r)
        for (unsigned g = 0; g < 6; ++g)
            for (unsigned b = 0; b < 6; ++b) palette.push_back(rgb(r * 51, g * 51, b * 51));
    // Pads the 216-colour cube to 256 entries with 40 greys; (size - 216) * 255 / 39 runs from 0
    // at index 216 to 255 at index 255. Black and white therefore appear twice.
    // nearestPaletteIndex keeps the first of equal matches, so it picks the cube's copies at
    // indices 0 and 215.
    while (palette.size() < 256) {
        unsigned level = static_cast<unsigned>((palette.size() - 216) * 255 / 39);
        palette.push_back(rgb(level, level, level));
    }
    return palette;
}

bool isIndexed(PixelFormat format) { return bitsPerPixel(format) <= 8; }

// Palette index in the target for each palette entry of an indexed source.
std::vector<unsigned> indexTranslation(const Bitmap& source, const Bitmap& target, bool keepIndices) {
    // With keepIndices each entry maps to itself. Otherwise each source palette colour is matched
    // once, so the per-pixel copy becomes a table lookup instead of a palette search.
    std::vector<unsigned> table(source.palette().size());
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = keepIndices ? static_cast<unsigned>(i) : target.nearestPaletteIndex(source.palette()[i]);
    return table;
}

void copyIndexedToIndexed(const Bitmap& source, Bitmap& target, const std::vector<unsigned>& table) {
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            unsigned index = source.pixelIndex(x, y);
            // A pixel index beyond the source palette becomes index 0.
            target.setPixelIndex(x, y, index < table.size() ? table[index] : 0);
        }
}

void copyDirectToIndexed(const Bitmap& source, Bitmap& target) {
    // Remembers the match for each distinct colour, since each search scans the whole target
    // palette (256 entries for 8 bits).
    std::unordered_map<std::uint32_t, unsigned> cache;
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            std::uint32_t color = source.pixelColor(x, y);
            auto found = cache.find(color);
            if (found == cache.end()) found = cache.emplace(color, target.nearestPaletteIndex(color)).first;
            target.setPixelIndex(x, y, found->second);
        }
}

void copyBgr24ToBgra32(const Bitmap& source, Bitmap& target) {
    for (int y = 0; y < source.height(); ++y) {
        const std::uint8_t* in = source.scanLine(y);
        std::uint8_t* out = target.scanLine(y);
        for (int x = 0; x < source.width(); ++x, in += 3, out += 4) {
            std::copy(in, in + 3, out);
            // The 24-bit source has no alpha, so each pixel is made opaque.
            out[3] = 0xFF;
        }
    }
}

void copyBgra32ToBgr24(const Bitmap& source, Bitmap& target) {
    for (int y = 0; y < source.height(); ++y) {
        const std::uint8_t* in = source.scanLine(y);
        std::uint8_t* out = target.scanLine(y);
        // Alpha is dropped; the first three bytes of a pixel are B, G, R in both layouts.
        for (int x = 0; x < source.width(); ++x, in += 4, out += 3) std::copy(in, in + 3, out);
    }
}

void copyAnyToDirect(const Bitmap& source, Bitmap& target) {
    if (source.pixelFormat() == PixelFormat::Bgr24 && target.pixelFormat() == PixelFormat::Bgra32)
        return copyBgr24ToBgra32(source, target);
    if (source.pixelFormat() == PixelFormat::Bgra32 && target.pixelFormat() == PixelFormat::Bgr24)
        return copyBgra32ToBgr24(source, target);
    // The remaining pairs have an indexed source, which is expanded through its palette pixel by
    // pixel. A 32-bit target gets alpha 255 from setPixelColor.
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) target.setPixelColor(x, y, source.pixelColor(x, y));
}

Bitmap reduceColors(const Bitmap& source, PixelFormat target, bool forceStandardPalette) {
    Bitmap result(source.width(), source.height(), target);
    std::size_t capacity = std::size_t{1} << bitsPerPixel(target);
    // The source palette is kept only when it fits. A 2-entry 1-bit palette fits an 8-bit target
    // (capacity 256), and its indices are copied unchanged. A 256-entry palette going into a 4-bit
    // target (capacity 16) falls back to the standard palette.
    bool keepPalette = !forceStandardPalette && isIndexed(source.pixelFormat()) &&
                       source.palette().size() <= capacity;
    if (keepPalette) {
        result.palette() = source.palette();
        copyIndexedToIndexed(source, result, indexTranslation(source, result, true));
        return result;
    }
    // Set before any pixel is written, because indexTranslation and copyDirectToIndexed match
    // colours against the result's palette.
    result.palette() = standardPalette(target);
    if (isIndexed(source.pixelFormat()))
        copyIndexedToIndexed(source, result, indexTranslation(source, result, false));
    else
        copyDirectToIndexed(source, result);
    return result;
}

}  // namespace

std::vector<std::uint32_t> standardPalette(PixelFormat format) {
    switch (format) {
    case PixelFormat::Indexed1: return {rgb(0, 0, 0), rgb(255, 255, 255)};
    case PixelFormat::Indexed4: return vgaPalette();
    case PixelFormat::Indexed8: return cubePalette();
    case PixelFormat::Bgr24:
    case PixelFormat::Bgra32: break;
    }
    return {};
}

Bitmap convertBitmap(const Bitmap& source, PixelFormat target) {
    // With the same format the result is a plain copy, palette included.
    if (source.pixelFormat() == target) return source;
    if (isIndexed(target)) return reduceColors(source, target, false);
    Bitmap result(source.width(), source.height(), target);
    copyAnyToDirect(source, result);
    return result;
}

// Forcing the standard palette means that even a 1-bit source with a red and a blue entry is
// remapped to black and white by nearest colour.
Bitmap makeMonochrome(const Bitmap& source) { return reduceColors(source, PixelFormat::Indexed1, true); }

Bitmap stretchBitmap(const Bitmap& source, int width, int height) {
    Bitmap result(width, height, source.pixelFormat());
    // The palette is copied for direct formats too, so that indexed pixels below can be copied as
    // raw indices.
    result.palette() = source.palette();
    if (source.empty() || result.empty()) return result;
    for (int y = 0; y < height; ++y) {
        // The source row is y * sourceHeight / height rounded down, computed in 64 bits because
        // the product of two sides up to 65536 exceeds int. Doubling a 4-pixel side maps 0..7 to
        // 0, 0, 1, 1, 2, 2, 3, 3, and shrinking 10 to 3 picks 0, 3 and 6.
        int sy = static_cast<int>(static_cast<long long>(y) * source.height() / height);
        for (int x = 0; x < width; ++x) {
            int sx = static_cast<int>(static_cast<long long>(x) * source.width() / width);
            if (isIndexed(source.pixelFormat()))
                result.setPixelIndex(x, y, source.pixelIndex(sx, sy));
            else
                result.setPixelColor(x, y, source.pixelColor(sx, sy));
        }
    }
    return result;
}

void drawBitmap(Bitmap& target, const Bitmap& source, int x, int y, RasterOp op) {
    // Clips to the overlap of the target and the placed source. When the two do not overlap, right
    // <= left or bottom <= top, and nothing is drawn.
    int left = std::max(0, x);
    int top = std::max(0, y);
    int right = std::min(target.width(), x + source.width());
    int bottom = std::min(target.height(), y + source.height());
    bool sameDirectFormat = !isIndexed(target.pixelFormat()) && source.pixelFormat() == target.pixelFormat();
    if (op == RasterOp::Copy && sameDirectFormat) {
        // Whole row spans are copied as bytes, which holds only because both bitmaps share one
        // direct layout.
        std::size_t bytesPerPixel = static_cast<std::size_t>(bitsPerPixel(target.pixelFormat()) / 8);
        for (int ty = top; ty < bottom; ++ty) {
            const std::uint8_t* from = source.scanLine(ty - y) + bytesPerPixel * static_cast<std::size_t>(left - x);
            // max(0, right - left) keeps the length from going negative when the source lies
            // wholly left or right of the target.
            std::copy(from, from + bytesPerPixel * static_cast<std::size_t>(std::max(0, right - left)),
                      target.scanLine(ty) + bytesPerPixel * static_cast<std::size_t>(left));
        }
        return;
    }
    for (int ty = top; ty < bottom; ++ty)
        for (int tx = left; tx < right; ++tx) {
            std::uint32_t color = source.pixelColor(tx - x, ty - y);
            // And keeps only the colour bits set in both: white leaves the target unchanged, and
            // black clears it. On an indexed target the result then goes to the nearest palette
            // entry.
            if (op == RasterOp::And) color &= target.pixelColor(tx, ty);
            target.setPixelColor(tx, ty, color);
        }
}

}  // namespace slidemint
