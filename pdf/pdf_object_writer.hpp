// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pdf/compression.hpp"
#include "pdf/pdf_dictionary.hpp"
#include "pdf/stream_stages.hpp"

namespace slidemint {

// Where a stream object's length goes: directly into its dictionary, or into
// an indirect object written right after the stream (for content that is
// produced before its length is known).
enum class TveStreamLength { Direct, FollowingObject };

// One stream object as a writer part describes it. The object writer
// compresses it (when asked and the document's compression is on), encrypts
// it with the object's key, frames it and writes its length, measured after
// the last of those stages. Data that is already filtered (with its own
// /Filter in the dictionary) is given with compress false and is only
// encrypted.
struct TvePDFStream {
    int objectNumber = 0;
    std::string data;            // the bytes before compression and encryption
    bool compress = false;       // deflate at the document's level
    TveStreamLength length = TveStreamLength::Direct;
    // The number of the length object when it was reserved in advance; 0
    // takes a new number just before the stream object is written.
    int lengthObjectNumber = 0;
    // The stream's dictionary, given the length's text ("123" or "7 0 R")
    // and whether the data went through the Flate filter; it is written
    // framed as it says.
    std::function<TvePDFDictionary(const std::string& length, bool compressed)> dictionary;
};

// The one place that puts PDF bytes into the output: it numbers indirect
// objects, remembers where each one starts, collects objects that are
// produced while a page is rendered (images) and writes them after the
// page, and finally writes the cross-reference table and the trailer.
// Offsets count the bytes this writer has written, so the file's header
// is at offset 0 whatever the output held before.
class TvePDFObjectWriter {
public:
    using ByteOutput = std::function<void(std::string_view)>;

    explicit TvePDFObjectWriter(ByteOutput output, int firstFreeNumber = 1);

    // Last object number handed out; the next NewObjectNumber is this + 1.
    int ObjectCount() const { return objectCount_; }
    int NewObjectNumber() { return ++objectCount_; }

    // Bytes written so far.
    std::uint64_t Size() const { return size_; }
    void Write(std::string_view bytes);

    // n " 0 obj" CR LF body CR LF ["endobj" CR LF], the body as it stands:
    // a number, an array, or text that is already framed. Dictionaries go
    // through WriteDictionaryObject.
    void WriteObject(std::string_view body, int objectNumber, bool close);
    // n " 0 obj" CR LF, the dictionary framed as it says (for a dictionary
    // object "<<" CR LF entries CR LF ">>"), CR LF "endobj" CR LF.
    void WriteDictionaryObject(const TvePDFDictionary& dictionary, int objectNumber);

    // How streams are compressed and encrypted in this document. Without a
    // cipher, streams are written as they are. The cipher may change the
    // data's length.
    using StreamCipher = TvePDFStreamStages::StreamCipher;
    void SetStreamFilters(TveCompression compression, StreamCipher cipher);
    const TveCompression& Compression() const { return stages_.Compression(); }

    // The one way streams reach the file: compress, encrypt, frame ("stream"
    // CR LF data CR LF "endstream" CR LF "endobj" CR LF) and length. A
    // deferred stream waits with the page's other deferred objects.
    void WriteStreamObject(const TvePDFStream& stream);
    void WriteDeferredStreamObject(const TvePDFStream& stream);

    void RecordObjectOffset(std::uint64_t offset, int objectNumber);

    // Objects produced while a page is rendered wait here until the page's
    // own objects are written.
    std::string& DeferredObjects() { return deferred_; }
    void AddDeferredObject(std::uint64_t offsetInDeferred, int objectNumber);
    void ClearDeferredObjects();
    void FlushDeferredObjects();

    // Writes the table for numbers 1..ObjectCount(), then the trailer with
    // the given dictionary entries. The output ends with "%%EOF".
    void WriteCrossReferenceAndTrailer(std::string_view trailerEntries);

    static std::string XrefLine(std::uint64_t offset, bool inUse);

private:
    struct EncodedStream {
        std::string framed;   // object header through "endobj"
        std::size_t length = 0;
        int lengthObject = 0;
    };
    EncodedStream encodeStream(const TvePDFStream& stream);
    static std::string frameText(std::string_view text, int objectNumber, bool close);

    ByteOutput output_;
    TvePDFStreamStages stages_;
    std::uint64_t size_ = 0;
    int objectCount_ = 0;
    std::vector<std::pair<std::uint64_t, int>> offsets_;
    std::string deferred_;
    std::vector<std::pair<std::uint64_t, int>> deferredOffsets_;
};

}  // namespace slidemint
