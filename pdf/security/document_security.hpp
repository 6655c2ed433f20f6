// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "pdf/security/encryption_settings.hpp"
#include "pdf/security/security_handler.hpp"

namespace slidemint {

// The security side of one document as the PDF writer sees it: holds the
// document's security handler while it exists and answers every encryption
// call, leaving data untouched while there is none. Whether anything is
// encrypted is decided once, when the handler is created, so a document
// never mixes plain and encrypted objects or carries a dictionary for
// another key.
class TvePDFDocumentSecurity {
public:
    // Creates the handler when settings.Enabled (at the start of the first
    // page output), keyed with the document's file identifier; does
    // nothing otherwise.
    void Begin(const std::string& fileIdentifier, const TvePDFEncryptionSettings& settings);
    // As above with the identifier the settings' method takes for a
    // document of this name and creation date (FileIdentifierFor).
    void Begin(std::string_view name, std::string_view creationDate, const TvePDFEncryptionSettings& settings);
    // Frees the handler (after the trailer is written).
    void End();

    bool Active() const { return handler_ != nullptr; }
    const TvePDFSecurityHandler* Handler() const { return handler_.get(); }
    const std::string& FileIdentifier() const { return fileIdentifier_; }

    std::string EncryptString(std::string_view data, int objectNumber, int generation = 0) const;

    // Encrypts the first count bytes of a byte buffer (std::string,
    // std::vector<std::uint8_t>, ...) and makes them its whole content,
    // which may be longer than count for a block cipher.
    template <class ByteBuffer>
    void EncryptStream(ByteBuffer& stream, std::size_t count, int objectNumber, int generation = 0) const {
        static_assert(sizeof(*stream.data()) == 1, "a stream is a buffer of bytes");
        if (!handler_) return;
        if constexpr (std::is_same_v<ByteBuffer, std::string>) {
            stream.resize(std::min(count, stream.size()));
            handler_->EncryptStream(stream, objectNumber, generation);
            return;
        }
        std::string bytes(reinterpret_cast<const char*>(stream.data()), std::min(count, stream.size()));
        handler_->EncryptStream(bytes, objectNumber, generation);
        stream.resize(bytes.size());
        std::copy(bytes.begin(), bytes.end(), reinterpret_cast<char*>(stream.data()));
    }

    // Remembers the number the writer gave the encryption dictionary and
    // returns it; empty when not active (then nothing is written).
    TvePDFDictionary EncryptionDictionary(int dictionaryNumber);
    // "/Encrypt n 0 R" (and whatever else the method's trailer needs) once
    // the dictionary has a number, else empty.
    std::string EncryptTrailerEntries() const;
    // "/ID [<id><id>]" followed by EncryptTrailerEntries, once the
    // dictionary has a number, else empty.
    std::string TrailerEntries() const;

private:
    std::unique_ptr<TvePDFSecurityHandler> handler_;
    std::string fileIdentifier_;
    int dictionaryNumber_ = 0;
};

// The trailer's "/ID [<id><id>]": the identifier twice, in hexadecimal.
std::string FileIdentifierEntry(std::string_view fileIdentifier);

}  // namespace slidemint
