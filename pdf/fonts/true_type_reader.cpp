// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/fonts/true_type_reader.hpp"

#include "pdf/fonts/font_program_error.hpp"

namespace slidemint {

// The reader views the bytes without owning them, so the program must outlive it and every part
// taken from it.
FontProgramReader::FontProgramReader(std::span<const std::uint8_t> bytes, std::string what)
    : bytes_(bytes), what_(std::move(what)) {}

void FontProgramReader::check(std::size_t at, std::size_t length) const {
    // The test never adds at and length: with size 10, at 9 and length 2, length exceeds the
    // remaining 1 byte and the read throws.
    if (at > bytes_.size() || length > bytes_.size() - at)
        throw EFontProgramError("the " + what_ + " ends before byte " + std::to_string(at + length) + " (it has " +
                                std::to_string(bytes_.size()) + ")");
}

std::uint16_t FontProgramReader::u16(std::size_t at) const {
    check(at, 2);
    // Big-endian: the bytes 0x01 0x02 give 0x0102.
    return static_cast<std::uint16_t>((bytes_[at] << 8) | bytes_[at + 1]);
}

// The same two bytes read as signed: 0xFFFF gives -1.
std::int16_t FontProgramReader::i16(std::size_t at) const { return static_cast<std::int16_t>(u16(at)); }

std::uint32_t FontProgramReader::u32(std::size_t at) const {
    // Two checked 16-bit reads, the high half first.
    return (static_cast<std::uint32_t>(u16(at)) << 16) | u16(at + 2);
}

FontProgramReader FontProgramReader::part(std::size_t at, std::size_t length, std::string what) const {
    check(at, length);
    // Offsets in the returned reader start again at 0 at the part's first byte.
    return FontProgramReader(bytes_.subspan(at, length), std::move(what));
}

TrueTypeTables::TrueTypeTables(std::span<const std::uint8_t> program) : program_(program) {
    const FontProgramReader file(program, "font program");
    std::size_t directory = 0;
    if (file.u32(0) == 0x74746366) {  // 'ttcf'
        collection_ = true;
        // The first font's offset is a 32-bit value at byte 12 of the collection header.
        directory = file.u32(12);     // the first font's offset table
    }
    // The table count sits 4 bytes into the offset table, and the 16-byte records follow from byte
    // 12.
    const std::uint16_t count = file.u16(directory + 4);
    records_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = directory + 12 + 16 * i;
        TrueTypeTableRecord record;
        // Reading the tag through part makes a truncated directory throw instead of reading beyond
        // the program.
        const auto tag = file.part(entry, 4, "table directory").bytes();
        record.tag.assign(tag.begin(), tag.end());
        record.checksum = file.u32(entry + 4);
        record.offset = file.u32(entry + 8);
        record.length = file.u32(entry + 12);
        // The same overflow-free comparison as check, against the whole program.
        if (record.offset > program.size() || record.length > program.size() - record.offset)
            throw EFontProgramError("the table \"" + record.tag + "\" lies beyond the end of the program");
        records_.push_back(std::move(record));
    }
}

std::optional<TrueTypeTableRecord> TrueTypeTables::find(std::string_view tag) const {
    // With duplicate tags, the first record in directory order wins.
    for (const TrueTypeTableRecord& record : records_)
        if (record.tag == tag) return record;
    return std::nullopt;
}

FontProgramReader TrueTypeTables::table(std::string_view tag) const {
    const std::optional<TrueTypeTableRecord> record = find(tag);
    if (!record) throw EFontProgramError("the program has no \"" + std::string(tag) + "\" table");
    // The subspan stays in bounds because the constructor checked every record.
    return FontProgramReader(program_.subspan(record->offset, record->length), "\"" + record->tag + "\" table");
}

}  // namespace slidemint
