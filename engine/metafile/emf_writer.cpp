// SPDX-License-Identifier: GPL-2.0-or-later
// An enhanced metafile built in memory with libuemf's record makers.

#include "engine/metafile/emf_writer.hpp"

#include <cstdlib>
#include <cstring>

#include <uemf.h>

namespace slidemint {
namespace {

// Reads a little-endian word from a record the maker built. The caller provides four readable
// bytes.
std::uint32_t readU32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// Writes little-endian into bytes that already exist. It never grows the vector.
void putU32(std::vector<std::uint8_t>& data, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) data[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

EmfWriter::EmfWriter(int width, int height) {
    // The bounds are inclusive pixel coordinates, hence the minus one.
    const U_RECTL bounds{0, 0, width - 1, height - 1};
    // The frame in hundredths of a millimetre at 96 pixels per inch.
    const U_RECTL frame{0, 0, width * 2540 / 96, height * 2540 / 96};
    const U_SIZEL device{width, height};
    // 960 pixels give 960*254/960 = 254 mm, which matches the frame's 96 pixels per inch.
    const U_SIZEL millimetres{width * 254 / 960, height * 254 / 960};
    // The header is created with no description and no palette. Its size, record and handle counts
    // are left for finish to fill in.
    add(U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr, device, millimetres, 0));
}

void EmfWriter::add(char* record) {
    if (!record) return;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(record);
    // The record's size is taken from its own size word at offset 4.
    const std::uint32_t size = readU32(bytes + 4);
    // The handle is noted before the copy, so the header count later covers this object.
    noteHandle(readU32(bytes), bytes, size);
    data_.insert(data_.end(), bytes, bytes + size);
    ++records_;
    // The maker's buffer is released with std::free only after its bytes have been copied.
    std::free(record);
}

void EmfWriter::addBytes(const std::vector<std::uint8_t>& bytes) {
    // The handle is noted only when the bytes reach the object index at offset 8. The whole vector
    // is appended regardless of any size word inside it.
    if (bytes.size() >= 12) noteHandle(readU32(bytes.data()), bytes.data(), bytes.size());
    data_.insert(data_.end(), bytes.begin(), bytes.end());
    ++records_;
}

void EmfWriter::noteHandle(std::uint32_t type, const std::uint8_t* record, std::size_t size) {
    switch (type) {
    case U_EMR_CREATEPEN: case U_EMR_CREATEBRUSHINDIRECT: case U_EMR_CREATEPALETTE:
    case U_EMR_EXTCREATEFONTINDIRECTW: case U_EMR_CREATEMONOBRUSH: case U_EMR_CREATEDIBPATTERNBRUSHPT:
    case U_EMR_EXTCREATEPEN:
        // The count becomes the highest object index plus one. Indices of 0xFFFF and above are not
        // counted, because finish stores only 16 bits. A pen at index 3 with handles_ at 1 gives
        // 4.
        if (size >= 12 && readU32(record + 8) < 0xFFFF && readU32(record + 8) >= handles_)
            handles_ = readU32(record + 8) + 1;
        break;
    default: break;
    }
}

std::vector<std::uint8_t> EmfWriter::finish(bool withEof) {
    // The data is copied, so finish can be called again and more records can still be added
    // afterwards.
    std::vector<std::uint8_t> result = data_;
    std::size_t records = records_;
    if (withEof) {
        // The EOF record is 20 bytes: type, size, no palette entries, palette offset 16, and the
        // size repeated last.
        const std::uint32_t eof[] = {U_EMR_EOF, 20, 0, 16, 20};
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(eof);
        result.insert(result.end(), bytes, bytes + sizeof eof);
        ++records;
    }
    // The header's total byte size at 48 and record count at 52 are patched after everything is
    // appended, so they include the EOF record.
    putU32(result, 48, static_cast<std::uint32_t>(result.size()));
    putU32(result, 52, static_cast<std::uint32_t>(records));
    // The handle count goes into the 16-bit field at 56, low byte first.
    result[56] = static_cast<std::uint8_t>(handles_);
    result[57] = static_cast<std::uint8_t>(handles_ >> 8);
    return result;
}

}  // namespace slidemint
