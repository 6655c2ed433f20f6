// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/security/aes_cipher.hpp"

#include <nettle/aes.h>
#include <nettle/cbc.h>

#include <cstdint>

#include "engine/engine_error.hpp"

namespace slidemint {
namespace {

// Views a string's bytes as unsigned without copying, which is how nettle takes them.
const std::uint8_t* Bytes(std::string_view text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }
std::uint8_t* Bytes(std::string& text) { return reinterpret_cast<std::uint8_t*>(text.data()); }

// One AES key schedule for 128 or 256 bits.
class TAesKey {
public:
    // wide_ picks the 256-bit schedule for Cbc. Only 16- and 32-byte keys pass, so a 24-byte key
    // is refused here.
    explicit TAesKey(std::string_view key) : wide_(key.size() == 32) {
        if (key.size() == 16) {
            aes128_set_encrypt_key(&narrowContext_, Bytes(key));
        } else if (key.size() == 32) {
            aes256_set_encrypt_key(&wideContext_, Bytes(key));
        } else {
            throw EngineError("AES: Invalid key length");
        }
    }

    // Encrypts whole blocks; iv (16 bytes) is the chain's state and holds
    // the last cipher block afterwards, so calls can continue a chain.
    void Cbc(std::string& iv, std::string_view blocks, std::uint8_t* out) const {
        // This check runs before nettle reads 16 bytes from the chain buffer.
        if (iv.size() != kAesBlockSize) throw EngineError("AES: Invalid initial vector length");
        std::uint8_t* chain = Bytes(iv);
        if (wide_)
            cbc_aes256_encrypt(&wideContext_, chain, blocks.size(), out, Bytes(blocks));
        else
            cbc_aes128_encrypt(&narrowContext_, chain, blocks.size(), out, Bytes(blocks));
    }

private:
    bool wide_;
    aes128_ctx narrowContext_{};
    aes256_ctx wideContext_{};
};

void CheckWholeBlocks(std::string_view data) {
    if (data.size() % kAesBlockSize != 0) throw EngineError("AES: data is not made of whole blocks");
}

}  // namespace

std::string AesCbcEncryptWithIv(std::string_view key, std::string_view iv, std::string_view data) {
    // whole is the data cut to full blocks, and pad fills the rest up to one more block. For
    // example, 20 bytes give whole 16 and pad 12, while 32 bytes give whole 32 and pad 16, a full
    // block of 0x10 bytes, so pad is never 0.
    const std::size_t whole = data.size() - data.size() % kAesBlockSize;
    const std::size_t pad = kAesBlockSize - (data.size() - whole);
    std::string last(data.substr(whole));
    last.append(pad, static_cast<char>(pad));
    // The output starts with the vector as given; its length is only checked later, in Cbc.
    std::string out(iv);
    out.resize(iv.size() + whole + kAesBlockSize);
    const TAesKey cipher(key);
    std::string chain(iv);
    // chain carries the last cipher block of the first call into the second, so the two calls form
    // one chain; 20 bytes come out as 16 + 16 + 16 = 48.
    cipher.Cbc(chain, data.substr(0, whole), Bytes(out) + iv.size());
    cipher.Cbc(chain, last, Bytes(out) + iv.size() + whole);
    return out;
}

std::string AesCbcEncryptBlocks(std::string_view key, std::string_view iv, std::string_view data) {
    CheckWholeBlocks(data);
    // No vector is stored in front, and the result has exactly data's length.
    std::string out(data.size(), '\0');
    std::string chain(iv);
    TAesKey(key).Cbc(chain, data, Bytes(out));
    return out;
}

std::string Aes256EcbEncrypt(std::string_view key, std::string_view data) {
    CheckWholeBlocks(data);
    if (key.size() != 32) throw EngineError("AES: Invalid key length");
    aes256_ctx context{};
    aes256_set_encrypt_key(&context, Bytes(key));
    std::string out(data.size(), '\0');
    // Each block is encrypted with no chaining, so equal plain blocks give equal cipher blocks.
    aes256_encrypt(&context, data.size(), Bytes(out), Bytes(data));
    return out;
}

}  // namespace slidemint
