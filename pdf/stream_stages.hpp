// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <functional>
#include <string>

#include "pdf/compression.hpp"

namespace slidemint {

// The stages a stream's bytes pass through on their way into the file, in
// order: Flate compression (when the stream asks for it and the document's
// compression is on), then the document's cipher (when it has one). Each
// stage may change the length, so a stream's /Length is the size of what
// the last stage gives.
class TvePDFStreamStages {
public:
    using StreamCipher = std::function<void(std::string& data, int objectNumber)>;

    void SetCompression(TveCompression compression) { compression_ = compression; }
    const TveCompression& Compression() const { return compression_; }
    void SetCipher(StreamCipher cipher) { cipher_ = std::move(cipher); }

    struct Result {
        const std::string* bytes = nullptr;  // the data itself, or `changed`
        std::string changed;                 // holds the bytes when a stage ran
        bool compressed = false;
        std::size_t Length() const { return bytes->size(); }
    };

    // Runs data through the stages for the object. The data is copied only
    // when a stage changes it.
    void Run(const std::string& data, bool compress, int objectNumber, Result& result) const;

private:
    TveCompression compression_;
    StreamCipher cipher_;
};

}  // namespace slidemint
