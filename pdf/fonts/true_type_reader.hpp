// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace slidemint {

// Big-endian reads from a part of a font program. Every read is checked
// against the part's end and throws EFontProgramError instead of reading
// beyond it; `what` names the part in the message.
class FontProgramReader {
public:
    FontProgramReader(std::span<const std::uint8_t> bytes, std::string what);

    std::size_t size() const { return bytes_.size(); }
    std::span<const std::uint8_t> bytes() const { return bytes_; }

    std::uint16_t u16(std::size_t at) const;
    std::int16_t i16(std::size_t at) const;
    std::uint32_t u32(std::size_t at) const;
    // The reader of bytes [at, at + length) of this part.
    FontProgramReader part(std::size_t at, std::size_t length, std::string what) const;

private:
    void check(std::size_t at, std::size_t length) const;

    std::span<const std::uint8_t> bytes_;
    std::string what_;
};

struct TrueTypeTableRecord {
    std::string tag;  // four characters, e.g. "cmap", "cvt "
    std::uint32_t checksum = 0;
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};

// The table directory of a TrueType program (of the first font of a
// collection). Construction checks that every table lies inside the program.
class TrueTypeTables {
public:
    explicit TrueTypeTables(std::span<const std::uint8_t> program);

    bool isCollection() const { return collection_; }
    const std::vector<TrueTypeTableRecord>& records() const { return records_; }  // directory order
    std::optional<TrueTypeTableRecord> find(std::string_view tag) const;
    // The reader of a table; throws EFontProgramError when it is missing.
    FontProgramReader table(std::string_view tag) const;

private:
    std::span<const std::uint8_t> program_;
    bool collection_ = false;
    std::vector<TrueTypeTableRecord> records_;
};

}  // namespace slidemint
