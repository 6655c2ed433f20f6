// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/imaging/bmp_header.hpp"

#include "platform/imaging/image_file_error.hpp"

#include <climits>

namespace slidemint {

namespace {

// The info header begins right after this 14-byte file header, so its fields are read at file
// offsets: the width, for example, sits at 18 = 14 + 4.
constexpr std::size_t fileHeaderSize = 14;
// The core header stores width and height as 16-bit fields, unlike the 32-bit fields of every
// longer info header.
constexpr std::size_t coreHeaderSize = 12;
constexpr std::uint32_t compressionRgb = 0;
constexpr std::uint32_t compressionBitFields = 3;
constexpr std::uint32_t compressionAlphaBitFields = 6;
// Each side may be at most 65536 pixels, which checkDepthAndSize enforces before the stride is
// computed.
constexpr int maxSide = 1 << 16;

// Reads little-endian fields at absolute offsets. u16 and u32 do no bounds checks, so callers must
// call require for the bytes first.
class HeaderReader {
public:
    HeaderReader(std::span<const std::uint8_t> bytes, const std::string& sourceName)
        : bytes_(bytes), sourceName_(sourceName) {}

    // Every validation failure goes through here, so each message carries the source name as its
    // prefix.
    [[noreturn]] void fail(const std::string& cause) const { throw ImageFileError(sourceName_, cause); }

    // end is an exclusive offset. For example, require(18, "file header") on 10 bytes throws
    // "truncated file header (18 bytes needed, 10 present)".
    void require(std::size_t end, const char* what) const {
        if (end > bytes_.size())
            fail(std::string("truncated ") + what + " (" + std::to_string(end) + " bytes needed, " +
                 std::to_string(bytes_.size()) + " present)");
    }

    // Low byte first: the bytes 0x34 0x12 give 0x1234.
    std::uint32_t u16(std::size_t at) const { return bytes_[at] | (static_cast<std::uint32_t>(bytes_[at + 1]) << 8); }
    std::uint32_t u32(std::size_t at) const { return u16(at) | (u16(at + 2) << 16); }
    // Reinterprets the unsigned value, so 0xFFFFFFFF reads as -1. This is how a negative
    // (top-down) height arrives.
    std::int32_t i32(std::size_t at) const { return static_cast<std::int32_t>(u32(at)); }
    std::size_t size() const { return bytes_.size(); }

private:
    std::span<const std::uint8_t> bytes_;
    // Only a reference is held, so the name must outlive the reader. In parseBmpLayout it is the
    // caller's argument, which lives for the whole call.
    const std::string& sourceName_;
};

bool knownInfoHeaderSize(std::uint32_t size) {
    return size == 40 || size == 52 || size == 56 || size == 64 || size == 108 || size == 124;
}

// The 16-bit fields are unsigned, so a core bitmap is never top down. Its colour table has 3-byte
// entries with no padding byte. A zero width or height passes here and is rejected in
// checkDepthAndSize.
void readCoreHeader(const HeaderReader& in, BmpLayout& layout) {
    layout.width = static_cast<int>(in.u16(18));
    layout.height = static_cast<int>(in.u16(20));
    layout.bitsPerPixel = static_cast<int>(in.u16(24));
    layout.paletteEntrySize = 3;
}

// A negative height marks rows stored top down: -100 gives topDown true and height 100. INT32_MIN
// is refused because negating it would overflow.
void readSize(const HeaderReader& in, BmpLayout& layout) {
    std::int32_t width = in.i32(18);
    std::int32_t height = in.i32(22);
    if (width <= 0) in.fail("invalid bitmap width " + std::to_string(width));
    if (height == 0 || height == INT32_MIN) in.fail("invalid bitmap height " + std::to_string(height));
    layout.width = width;
    layout.topDown = height < 0;
    layout.height = height < 0 ? -height : height;
}

// Needs bitsPerPixel and topDown already set, so readInfoHeader calls it after readSize and after
// reading the depth. It returns the compression code or throws.
std::uint32_t readCompression(const HeaderReader& in, BmpLayout& layout) {
    std::uint32_t compression = in.u32(30);
    if (compression == compressionRgb) return compression;
    if (compression == compressionBitFields || compression == compressionAlphaBitFields) {
        if (layout.bitsPerPixel != 32)
            in.fail("bit-field masks with " + std::to_string(layout.bitsPerPixel) + " bits per pixel are not supported");
        layout.bitFields = true;
        return compression;
    }
    // Codes 1 and 2 are RLE8 and RLE4, and each needs the matching depth. An 8-bit bitmap
    // declaring code 2 is refused.
    if (compression == 1 || compression == 2) {
        const int bits = compression == 1 ? 8 : 4;
        if (layout.bitsPerPixel != bits)
            in.fail("run-length compressed bitmaps need " + std::to_string(bits) + " bits per pixel, not " +
                    std::to_string(layout.bitsPerPixel));
        if (layout.topDown) in.fail("a run-length compressed bitmap cannot be stored top down");
        layout.runLength = bits;
        return compression;
    }
    if (compression == 4 || compression == 5) in.fail("bitmaps holding JPEG or PNG data are not supported");
    // fail is [[noreturn]], so the function ends here without a return value.
    in.fail("unknown compression " + std::to_string(compression));
}

// Masks follow a plain info header, or lie inside a longer one.
void readMasks(const HeaderReader& in, BmpLayout& layout, std::uint32_t infoSize, std::uint32_t compression) {
    // Masks are first looked for right after the 40-byte info part, at offset 54. BI_BITFIELDS
    // gives three masks and the alpha variant gives four. A header of 56 bytes or more includes
    // the alpha mask field, so four are read there.
    std::size_t at = fileHeaderSize + 40;
    std::size_t count = compression == compressionAlphaBitFields ? 4 : 3;
    if (infoSize >= 56) count = 4;
    // With three masks this needs bytes up to 54 + 12 = 66.
    in.require(at + 4 * count, "bit-field masks");
    for (std::size_t i = 0; i < count; ++i) layout.masks[i] = in.u32(at + 4 * i);
    // With only three masks the default alpha mask is cleared, so the pixels carry no alpha.
    if (count == 3) layout.masks[3] = 0;
    // Only a bare 40-byte header leaves the masks outside itself. The colour table then starts
    // after them: 54 + 12 = 66 for three masks.
    if (infoSize == 40) layout.paletteOffset += 4 * count;
}

// parseBmpLayout has required the whole declared header (at least 40 bytes here), so every field
// read below lies within the data.
void readInfoHeader(const HeaderReader& in, BmpLayout& layout, std::uint32_t infoSize) {
    readSize(in, layout);
    layout.bitsPerPixel = static_cast<int>(in.u16(28));
    std::uint32_t compression = readCompression(in, layout);
    if (layout.bitFields) readMasks(in, layout, infoSize, compression);
    // Zero colours used means a full table. Sizes for depths of 8 bits or fewer are settled in
    // checkDepthAndSize.
    std::uint32_t colorsUsed = in.u32(46);
    if (layout.bitsPerPixel <= 8 && colorsUsed != 0) {
        if (colorsUsed > 256) in.fail("colour table of " + std::to_string(colorsUsed) + " entries is too large");
        layout.paletteEntries = colorsUsed;
    }
}

// Fixes the table size and the row stride. A 4-bit image declaring 200 colours, or none, gets 16
// entries. Rows are padded to 4 bytes: a width of 10 at 24 bits gives (240 + 31) / 32 * 4 = 32
// bytes.
void checkDepthAndSize(const HeaderReader& in, BmpLayout& layout) {
    int bits = layout.bitsPerPixel;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        in.fail(std::to_string(bits) + " bits per pixel are not supported");
    if (layout.width <= 0 || layout.height <= 0) in.fail("the bitmap has no pixels");
    if (layout.width > maxSide || layout.height > maxSide)
        in.fail("bitmap of " + std::to_string(layout.width) + " x " + std::to_string(layout.height) + " pixels is too large");
    std::size_t full = std::size_t{1} << (bits <= 8 ? bits : 0);
    if (bits > 8) layout.paletteEntries = 0;
    else if (layout.paletteEntries == 0 || layout.paletteEntries > full) layout.paletteEntries = full;
    layout.stride = ((static_cast<std::size_t>(layout.width) * static_cast<std::size_t>(bits) + 31) / 32) * 4;
}

// The table must fit in the data. An 8-bit bitmap with a 40-byte header and a full table ends at
// 54 + 256 * 4 = 1078. A pixel offset of zero is taken to mean the pixels start right there.
void locatePixels(const HeaderReader& in, BmpLayout& layout, std::size_t headersEnd) {
    std::size_t paletteEnd = layout.paletteOffset + layout.paletteEntries * layout.paletteEntrySize;
    in.require(paletteEnd, "colour table");
    std::uint32_t offset = in.u32(10);
    if (offset == 0) offset = static_cast<std::uint32_t>(paletteEnd);
    if (offset < headersEnd)
        in.fail("pixel data offset " + std::to_string(offset) + " lies inside the headers");
    layout.pixelOffset = offset;
    // Run-length codes take what room they need; the codes are checked as
    // they are expanded.
    std::size_t dataSize = layout.runLength ? 0 : layout.stride * static_cast<std::size_t>(layout.height);
    // The offset is tested first so that size minus offset cannot wrap. For run-length data
    // dataSize is 0, so only the offset is checked.
    if (layout.pixelOffset > in.size() || dataSize > in.size() - layout.pixelOffset)
        in.fail("truncated pixel data (" + std::to_string(dataSize) + " bytes expected at offset " +
                std::to_string(layout.pixelOffset) + ", the data has " + std::to_string(in.size()) + " bytes)");
}

}  // namespace

// Checks run in this order: the signature, the header size, the presence of the whole header, the
// fields, and then the pixel position. paletteOffset starts at the end of the headers and only
// readMasks moves it.
BmpLayout parseBmpLayout(std::span<const std::uint8_t> bytes, const std::string& sourceName) {
    HeaderReader in(bytes, sourceName);
    in.require(2, "file header");
    if (bytes[0] != 'B' || bytes[1] != 'M') in.fail("not a Windows bitmap (no \"BM\" signature)");
    // The 4-byte header size at offset 14 needs the first 18 bytes.
    in.require(fileHeaderSize + 4, "file header");
    std::uint32_t infoSize = in.u32(fileHeaderSize);
    if (infoSize != coreHeaderSize && !knownInfoHeaderSize(infoSize))
        in.fail("unsupported bitmap header size " + std::to_string(infoSize));
    std::size_t headersEnd = fileHeaderSize + infoSize;
    // Core headers end at 26 and the others at 14 plus their size, so every field read later lies
    // within this range.
    in.require(headersEnd, "bitmap header");
    BmpLayout layout;
    layout.paletteOffset = headersEnd;
    if (infoSize == coreHeaderSize)
        readCoreHeader(in, layout);
    else
        readInfoHeader(in, layout, infoSize);
    checkDepthAndSize(in, layout);
    locatePixels(in, layout, headersEnd);
    return layout;
}

}  // namespace slidemint
