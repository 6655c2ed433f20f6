// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/security/rc4_cipher.hpp"

namespace slidemint {

TRC4Cipher::TRC4Cipher(std::span<const std::uint8_t> key) {
    // Any length from 1 to 256 bytes is accepted, which covers both the 5-byte and the 16-byte
    // document keys.
    if (key.size() < MinKeyLength || key.size() > MaxKeyLength) throw ERC4InvalidKeyLength();
    arcfour_set_key(&state_, key.size(), key.data());
}

void TRC4Cipher::Apply(std::span<const std::uint8_t> source, std::span<std::uint8_t> destination) {
    // arcfour_crypt writes source.size() bytes, so a shorter destination is rejected before the
    // call. Any bytes of a longer destination beyond that length stay untouched.
    if (destination.size() < source.size())
        throw EngineError("RC4: destination shorter than source");
    arcfour_crypt(&state_, source.size(), destination.data(), source.data());
}

}  // namespace slidemint
