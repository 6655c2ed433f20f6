// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/images/image_store.hpp"

#include <nettle/sha2.h>

#include <cstdint>

namespace slidemint {

std::string TvePDFImageStore::Key(const std::string& description, const std::string& data) {
    sha256_ctx context;
    sha256_init(&context);
    // The description's length and a colon are hashed first, so the boundary between description
    // and data is fixed: description "ab" with data "c" hashes "2:abc", while description "a" with
    // data "bc" hashes "1:abc".
    const std::string length = std::to_string(description.size()) + ":";
    sha256_update(&context, length.size(), reinterpret_cast<const std::uint8_t*>(length.data()));
    sha256_update(&context, description.size(), reinterpret_cast<const std::uint8_t*>(description.data()));
    sha256_update(&context, data.size(), reinterpret_cast<const std::uint8_t*>(data.data()));
    // The key is the raw 32-byte digest, not hex text, so it may hold zero bytes; std::string
    // keeps them, and the map compares them bytewise.
    std::string digest(SHA256_DIGEST_SIZE, '\0');
    sha256_digest(&context, SHA256_DIGEST_SIZE, reinterpret_cast<std::uint8_t*>(digest.data()));
    return digest;
}

std::optional<int> TvePDFImageStore::Find(const std::string& key) const {
    const auto found = objects_.find(key);
    if (found == objects_.end()) return std::nullopt;
    return found->second;
}

// A second call with the same key overwrites the object number stored earlier.
void TvePDFImageStore::Remember(const std::string& key, int objectNumber) { objects_[key] = objectNumber; }

}  // namespace slidemint
