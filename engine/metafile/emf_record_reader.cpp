// SPDX-License-Identifier: GPL-2.0-or-later
// Bounds-checked walking of enhanced-metafile records.

#include "engine/metafile/emf_record_reader.hpp"

#include <cstring>

#include "engine/metafile/metafile_error.hpp"

namespace slidemint {
namespace {

constexpr std::uint32_t headerRecord = 1;
constexpr std::uint32_t eofRecord = 14;
// Compared with the little-endian word at header offset 40.
constexpr std::uint32_t emfSignature = 0x464D4520;  // " EMF"
// The fixed header size. Every offset the constructor reads lies below it.
constexpr std::size_t minimumHeaderSize = 88;

// Reads a little-endian word without any bounds check. Callers first make sure that four bytes
// exist at `at`.
std::uint32_t readU32(std::span<const std::uint8_t> data, std::size_t at) {
    return std::uint32_t(data[at]) | std::uint32_t(data[at + 1]) << 8 | std::uint32_t(data[at + 2]) << 16 |
           std::uint32_t(data[at + 3]) << 24;
}

}  // namespace

// ---- EmfRecord ----------------------------------------------------------------

bool EmfRecord::fits(std::size_t at, std::size_t count, std::size_t elementSize) const {
    // `at` may equal the size, so a read of 0 elements at the very end still fits.
    if (at > bytes_.size()) return false;
    // Dividing the remaining bytes, instead of multiplying count by elementSize, cannot overflow.
    // For example, with 20 bytes, at 16, count 2 and size 4, (20-16)/4 = 1 < 2 fails. An
    // elementSize of 0 fits any count.
    if (elementSize != 0 && count > (bytes_.size() - at) / elementSize) return false;
    return true;
}

std::span<const std::uint8_t> EmfRecord::bytes(std::size_t at, std::size_t count, std::size_t elementSize) const {
    if (!fits(at, count, elementSize))
        throw EMalformedRecord(std::to_string(count) + " x " + std::to_string(elementSize) + " bytes at offset " +
                               std::to_string(at) + " run past the record's " + std::to_string(bytes_.size()) +
                               " bytes");
    // The span views the metafile data itself. It is valid only as long as that data lives.
    return bytes_.subspan(at, count * elementSize);
}

// Offsets count from the record's start, so its type and size words sit at 0 and 4, and fields
// usually begin at 8.
std::uint32_t EmfRecord::u32(std::size_t at) const { return readU32(bytes(at, 4), 0); }

std::int32_t EmfRecord::i32(std::size_t at) const { return static_cast<std::int32_t>(u32(at)); }

std::uint16_t EmfRecord::u16(std::size_t at) const {
    const auto b = bytes(at, 2);
    return static_cast<std::uint16_t>(b[0] | b[1] << 8);
}

std::int16_t EmfRecord::i16(std::size_t at) const { return static_cast<std::int16_t>(u16(at)); }

std::uint8_t EmfRecord::u8(std::size_t at) const { return bytes(at, 1)[0]; }

// memcpy reinterprets the four bytes as a float without breaking aliasing rules. NaN and infinity
// pass through, and callers must check for them.
float EmfRecord::f32(std::size_t at) const {
    const std::uint32_t bits = u32(at);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// ---- EmfRecordReader ---------------------------------------------------------------

EmfRecordReader::EmfRecordReader(std::span<const std::uint8_t> data, std::string sourceName)
    : data_(data), sourceName_(std::move(sourceName)) {
    if (data_.size() < minimumHeaderSize) fail("it is too short for a metafile header");
    // The first record's type must be the header type. The later checks at offsets 40 and 56 rely
    // on the 88 bytes checked just before.
    if (readU32(data_, 0) != headerRecord) fail("it does not start with an enhanced-metafile header");
    const std::uint32_t headerSize = readU32(data_, 4);
    // The declared header size may not be smaller than the fixed part or larger than the whole
    // data.
    if (headerSize < minimumHeaderSize || headerSize > data_.size())
        fail("its header size " + std::to_string(headerSize) + " does not fit the data");
    if (readU32(data_, 40) != emfSignature) fail("its header lacks the EMF signature");
    // Only the low 16 bits are the handle count. Object indices must stay below it.
    handleCount_ = readU32(data_, 56) & 0xFFFF;
}

void EmfRecordReader::fail(const std::string& cause) const {
    throw EInvalidMetafile("The metafile " + sourceName_ + " cannot be played: " + cause);
}

// After the EOF record, or after the data runs out, every later call returns nothing.
std::optional<EmfRecord> EmfRecordReader::next() {
    if (done_) return std::nullopt;
    // Ending exactly at the data's end, with no EOF record seen, is not an error. It is only
    // flagged for Play to warn about.
    if (offset_ == data_.size()) {
        done_ = true;
        endedWithoutEof_ = true;
        return std::nullopt;
    }
    // The record's place, named only when it fails.
    const auto where = [this] { return "record " + std::to_string(index_) + " at offset " + std::to_string(offset_); };
    // Fewer than 8 bytes left cannot hold a record's type and size words.
    if (data_.size() - offset_ < 8) fail(where() + " is cut off");
    const std::uint32_t type = readU32(data_, offset_);
    const std::uint32_t size = readU32(data_, offset_ + 4);
    // A size below 8 or not a multiple of 4 would break the alignment of every later record, so
    // the whole metafile fails.
    if (size < 8 || size % 4 != 0) fail(where() + " has the invalid size " + std::to_string(size));
    // Comparing against the remaining bytes, rather than offset_ + size, avoids overflow.
    if (size > data_.size() - offset_)
        fail(where() + " has the size " + std::to_string(size) + ", which runs past the end of the data");
    // The record is built before offset_ advances, so it keeps its own starting offset and index.
    EmfRecord record(type, data_.subspan(offset_, size), index_, offset_);
    offset_ += size;
    ++index_;
    // Bytes after the EOF record are never read.
    if (type == eofRecord) done_ = true;
    return record;
}

}  // namespace slidemint
