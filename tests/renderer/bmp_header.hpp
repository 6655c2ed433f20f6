// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace slidemint::test {

// The fields of a Windows bitmap file's headers the tests look at, read
// straight from the bytes (little-endian).
struct BmpHeaderFields {
    // Set only when all 30 bytes were read and the first two are 'B' and 'M'; the other fields are
    // decoded regardless, so a caller checks this first.
    bool signatureOk = false;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t bitsPerPixel = 0;
    // The size the header claims, kept apart from realFileSize, which the filesystem reports, so a
    // test can compare the two.
    std::uint32_t fileSizeField = 0;
    std::uintmax_t realFileSize = 0;
};

inline BmpHeaderFields readBmpHeaderFields(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // 30 bytes reach the bits-per-pixel field at offset 28; zero-filling makes a short read decode
    // as zeros.
    unsigned char bytes[30] = {};
    in.read(reinterpret_cast<char*>(bytes), sizeof bytes);
    // Little-endian: bytes 40 01 00 00 at `at` give 320.
    auto u32 = [&](int at) {
        return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
               static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
    };
    BmpHeaderFields fields;
    fields.signatureOk = in.gcount() == sizeof bytes && bytes[0] == 'B' && bytes[1] == 'M';
    fields.fileSizeField = u32(2);
    fields.width = static_cast<std::int32_t>(u32(18));
    fields.height = static_cast<std::int32_t>(u32(22));
    fields.bitsPerPixel = static_cast<std::uint16_t>(bytes[28] | bytes[29] << 8);
    std::error_code error;
    // With the error_code overload a missing file sets `error` and yields -1 cast to uintmax_t
    // instead of throwing.
    fields.realFileSize = std::filesystem::file_size(file, error);
    return fields;
}

}  // namespace slidemint::test
