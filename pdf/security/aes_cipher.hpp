// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace slidemint {

// AES in cipher block chaining mode as PDF encrypts strings and streams
// (the AESV2 and AESV3 crypt filters): a 16-byte initial vector in front,
// then the data padded to whole blocks with PKCS #7 (1 to 16 bytes of the
// pad's length). key: 16 bytes (AES-128) or 32 bytes (AES-256); iv: 16
// bytes. Any other length raises EngineError.
std::string AesCbcEncryptWithIv(std::string_view key, std::string_view iv, std::string_view data);

// AES-CBC of whole blocks without padding or a stored vector, as the
// revision 6 key computations use it. data's length must be a multiple of 16.
std::string AesCbcEncryptBlocks(std::string_view key, std::string_view iv, std::string_view data);

// AES-256 of whole blocks, each on its own (ECB), for /Perms.
std::string Aes256EcbEncrypt(std::string_view key, std::string_view data);

constexpr std::size_t kAesBlockSize = 16;

}  // namespace slidemint
