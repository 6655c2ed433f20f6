// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/security/revision6_hash.hpp"

#include <nettle/sha2.h>

#include <cstdint>

#include "pdf/security/aes_cipher.hpp"

namespace slidemint {
namespace {

const std::uint8_t* Bytes(std::string_view text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }

std::string Sha256(std::string_view data) {
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, data.size(), Bytes(data));
    std::string digest(SHA256_DIGEST_SIZE, '\0');
    sha256_digest(&context, digest.size(), reinterpret_cast<std::uint8_t*>(digest.data()));
    return digest;
}

std::string Sha384(std::string_view data) {
    sha384_ctx context;
    sha384_init(&context);
    sha384_update(&context, data.size(), Bytes(data));
    std::string digest(SHA384_DIGEST_SIZE, '\0');
    sha384_digest(&context, digest.size(), reinterpret_cast<std::uint8_t*>(digest.data()));
    return digest;
}

std::string Sha512(std::string_view data) {
    sha512_ctx context;
    sha512_init(&context);
    sha512_update(&context, data.size(), Bytes(data));
    std::string digest(SHA512_DIGEST_SIZE, '\0');
    sha512_digest(&context, digest.size(), reinterpret_cast<std::uint8_t*>(digest.data()));
    return digest;
}

constexpr int kMinimumRounds = 64;
constexpr int kRepeats = 64;

}  // namespace

std::string Revision6Hash(std::string_view password, std::string_view salt, std::string_view extra) {
    // The starting K is the SHA-256 of the password, the salt and the extra bytes.
    std::string k = Sha256(std::string(password) + std::string(salt) + std::string(extra));
    for (int round = 0;; ++round) {
        // Each round's input is the password, the current K and the extra bytes. Sixty-four copies
        // of it make a length that is a multiple of 16, the AES block size.
        std::string block = std::string(password) + k + std::string(extra);
        std::string repeated;
        repeated.reserve(block.size() * kRepeats);
        for (int i = 0; i < kRepeats; ++i) repeated += block;
        // K's first 16 bytes are the AES key and the next 16 bytes the initial vector. Every
        // digest here is at least 32 bytes long, so both substrings are full.
        const std::string e =
            AesCbcEncryptBlocks(std::string_view(k).substr(0, 16), std::string_view(k).substr(16, 16), repeated);
        // The first 16 bytes as a big number modulo 3 is the sum of its bytes modulo 3.
        int remainder = 0;
        // This works because 256 mod 3 is 1, so each byte counts once. For example, bytes summing
        // to 100 give 1, which selects SHA-384.
        for (int i = 0; i < 16; ++i) remainder += static_cast<std::uint8_t>(e[static_cast<std::size_t>(i)]);
        remainder %= 3;
        k = remainder == 0 ? Sha256(e) : remainder == 1 ? Sha384(e) : Sha512(e);
        const int last = static_cast<std::uint8_t>(e.back());
        // From the 64th round on, the loop stops when the last byte of e is at most the round
        // count minus 32; in the 64th round that bound is 32. The bound rises by one per round and
        // reaches 255 after 287 rounds, so the loop ends by then.
        if (round + 1 >= kMinimumRounds && last <= round + 1 - 32) break;
    }
    // SHA-384 and SHA-512 give 48 and 64 bytes, and only the first 32 are kept.
    return k.substr(0, 32);
}

}  // namespace slidemint
