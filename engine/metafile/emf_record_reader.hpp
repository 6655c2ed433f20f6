// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/engine_error.hpp"

namespace slidemint {

// One record of an enhanced metafile. Every field read is checked against
// the record's own size; a read that does not fit raises EMalformedRecord,
// which the player turns into "record skipped".
class EmfRecord {
public:
    EmfRecord(std::uint32_t type, std::span<const std::uint8_t> bytes, std::size_t index, std::size_t offset)
        : type_(type), bytes_(bytes), index_(index), offset_(offset) {}

    std::uint32_t type() const { return type_; }
    std::size_t size() const { return bytes_.size(); }
    // Position of the record in the metafile (0-based) and its byte offset.
    std::size_t index() const { return index_; }
    std::size_t offset() const { return offset_; }

    std::uint32_t u32(std::size_t at) const;
    std::int32_t i32(std::size_t at) const;
    std::int16_t i16(std::size_t at) const;
    std::uint16_t u16(std::size_t at) const;
    std::uint8_t u8(std::size_t at) const;
    float f32(std::size_t at) const;
    // `count` elements of `elementSize` bytes from `at`; the size product
    // and the end are checked for overflow.
    std::span<const std::uint8_t> bytes(std::size_t at, std::size_t count, std::size_t elementSize = 1) const;
    bool fits(std::size_t at, std::size_t count, std::size_t elementSize = 1) const;

private:
    std::uint32_t type_;
    std::span<const std::uint8_t> bytes_;
    std::size_t index_;
    std::size_t offset_;
};

// A record whose fields do not fit it or make no sense: the player skips
// the record and notes the message.
class EMalformedRecord : public EngineError {
public:
    using EngineError::EngineError;
};

// Walks the records of an enhanced metafile held in memory. The first
// record must be a valid header; every record must be at least 8 bytes, a
// multiple of 4 and lie inside the data, else EInvalidMetafile names the
// record and the cause. Reading stops after the EOF record or at the end of
// the data (endedWithoutEof() then tells).
class EmfRecordReader {
public:
    // Throws EInvalidMetafile when the header is not an EMF header.
    EmfRecordReader(std::span<const std::uint8_t> data, std::string sourceName);

    std::optional<EmfRecord> next();

    bool endedWithoutEof() const { return endedWithoutEof_; }
    // Object handles the header declares (the object table's size limit).
    std::uint32_t handleCount() const { return handleCount_; }
    const std::string& sourceName() const { return sourceName_; }

private:
    [[noreturn]] void fail(const std::string& cause) const;

    std::span<const std::uint8_t> data_;
    std::string sourceName_;
    std::size_t offset_ = 0;
    std::size_t index_ = 0;
    bool done_ = false;
    bool endedWithoutEof_ = false;
    std::uint32_t handleCount_ = 0;
};

}  // namespace slidemint
