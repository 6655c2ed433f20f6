// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace slidemint::testing {

// "4A0F" -> the bytes 0x4A 0x0F.
inline std::string FromHex(std::string_view hex) {
    // Takes the digits two at a time; an odd last digit is dropped, so "4A0" gives the single byte
    // 0x4A.
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return bytes;
}

// Produces upper-case digits with the high nibble first, so the byte 0x4A becomes "4A".
inline std::string ToHex(std::span<const std::uint8_t> bytes) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string hex;
    for (auto b : bytes) {
        hex += Digits[b >> 4];
        hex += Digits[b & 0x0F];
    }
    return hex;
}

// The chars are reinterpreted as unsigned bytes, so values above 0x7F shift as 0 to 255 and not as
// negative numbers.
inline std::string ToHex(std::string_view bytes) {
    return ToHex(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                               bytes.size()));
}

}  // namespace slidemint::testing
