// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/pdf_object_writer.hpp"

#include <array>
#include <cstdio>

#include "pdf/pdf_format.hpp"

namespace slidemint {

// Writes PDF objects through one output callback and counts every byte, so each object's start
// offset can be recorded as it goes out. Streams pass through encodeStream, which runs the
// configured compression and cipher stages and frames the result; they are then written at once or
// appended to the deferred buffer, whose offsets stay relative until FlushDeferredObjects adds the
// current size to them. WriteCrossReferenceAndTrailer comes last: it turns the recorded offsets
// into a table covering every number handed out and ends the file. The constructor sets
// objectCount_ one below firstFreeNumber, so the first NewObjectNumber returns firstFreeNumber.
TvePDFObjectWriter::TvePDFObjectWriter(ByteOutput output, int firstFreeNumber)
    : output_(std::move(output)), objectCount_(firstFreeNumber - 1) {}

void TvePDFObjectWriter::Write(std::string_view bytes) {
    // An empty write skips the callback; size_ stays as it was.
    if (bytes.empty()) return;
    output_(bytes);
    // Offsets are measured against size_, so every byte of the file must pass through here.
    size_ += bytes.size();
}

std::string TvePDFObjectWriter::frameText(std::string_view text, int objectNumber, bool close) {
    std::string framed = IntToStr(objectNumber) + " 0 obj\r\n";
    framed += text;
    framed += kCrLf;
    if (close) framed += "endobj\r\n";
    return framed;
}

void TvePDFObjectWriter::WriteObject(std::string_view body, int objectNumber, bool close) {
    // The offset is taken before Write advances size_, so it points at the "n 0 obj" header.
    RecordObjectOffset(size_, objectNumber);
    Write(frameText(body, objectNumber, close));
}

void TvePDFObjectWriter::WriteDictionaryObject(const TvePDFDictionary& dictionary, int objectNumber) {
    RecordObjectOffset(size_, objectNumber);
    Write(frameText(dictionary.Text(), objectNumber, true));
}

void TvePDFObjectWriter::SetStreamFilters(TveCompression compression, StreamCipher cipher) {
    stages_.SetCompression(compression);
    stages_.SetCipher(std::move(cipher));
}

TvePDFObjectWriter::EncodedStream TvePDFObjectWriter::encodeStream(const TvePDFStream& stream) {
    EncodedStream encoded;
    TvePDFStreamStages::Result staged;
    // Run leaves the bytes after compression and encryption in staged; the length is measured
    // after both, so /Length matches the written bytes even when the cipher makes the data longer.
    stages_.Run(stream.data, stream.compress, stream.objectNumber, staged);
    encoded.length = staged.Length();
    std::string lengthText;
    if (stream.length == TveStreamLength::FollowingObject) {
        // A following length object uses its reserved number or takes a new one now, before
        // framing, because the dictionary must already name it.
        encoded.lengthObject = stream.lengthObjectNumber > 0 ? stream.lengthObjectNumber : NewObjectNumber();
        lengthText = ObjectRef(encoded.lengthObject);
    } else {
        lengthText = IntToStr(static_cast<long long>(encoded.length));
    }
    // The frame is left open here, because the stream data and "endobj" are appended below.
    encoded.framed = frameText(stream.dictionary(lengthText, staged.compressed).Text(), stream.objectNumber, false);
    encoded.framed += "stream\r\n";
    encoded.framed += *staged.bytes;
    encoded.framed += "\r\nendstream\r\nendobj\r\n";
    return encoded;
}

void TvePDFObjectWriter::WriteStreamObject(const TvePDFStream& stream) {
    EncodedStream encoded = encodeStream(stream);
    RecordObjectOffset(size_, stream.objectNumber);
    Write(encoded.framed);
    // The length object is written right after the stream, and WriteObject records its offset.
    if (encoded.lengthObject > 0)
        WriteObject(IntToStr(static_cast<long long>(encoded.length)), encoded.lengthObject, true);
}

void TvePDFObjectWriter::WriteDeferredStreamObject(const TvePDFStream& stream) {
    EncodedStream encoded = encodeStream(stream);
    // The offset is relative to the deferred buffer and is taken before the append: if deferred_
    // already holds 120 bytes, the stream is recorded at 120.
    AddDeferredObject(deferred_.size(), stream.objectNumber);
    deferred_ += encoded.framed;
    if (encoded.lengthObject > 0) {
        AddDeferredObject(deferred_.size(), encoded.lengthObject);
        deferred_ += frameText(IntToStr(static_cast<long long>(encoded.length)), encoded.lengthObject, true);
    }
}

void TvePDFObjectWriter::RecordObjectOffset(std::uint64_t offset, int objectNumber) {
    offsets_.emplace_back(offset, objectNumber);
}

void TvePDFObjectWriter::AddDeferredObject(std::uint64_t offsetInDeferred, int objectNumber) {
    deferredOffsets_.emplace_back(offsetInDeferred, objectNumber);
}

void TvePDFObjectWriter::ClearDeferredObjects() {
    deferred_.clear();
    deferredOffsets_.clear();
}

void TvePDFObjectWriter::FlushDeferredObjects() {
    // Each relative offset becomes absolute by adding size_ before the buffer is written: relative
    // 120 with size_ 5000 records 5120.
    for (const auto& [relative, number] : deferredOffsets_) RecordObjectOffset(relative + size_, number);
    Write(deferred_);
    // Emptying the buffer keeps a later flush from writing or recording these objects a second
    // time.
    ClearDeferredObjects();
}

std::string TvePDFObjectWriter::XrefLine(std::uint64_t offset, bool inUse) {
    std::array<char, 32> line{};
    const int length =
        std::snprintf(line.data(), line.size(), "%.10llu %.5d %c\r\n",
                      static_cast<unsigned long long>(offset), inUse ? 0 : 65535, inUse ? 'n' : 'f');
    return std::string(line.data(), static_cast<std::size_t>(length));
}

void TvePDFObjectWriter::WriteCrossReferenceAndTrailer(std::string_view trailerEntries) {
    // The first offset recorded for a number wins; numbers that were handed
    // out but never written become free entries so the table stays whole.
    std::vector<std::uint64_t> offsetOf(static_cast<std::size_t>(objectCount_) + 1, 0);
    std::vector<bool> written(offsetOf.size(), false);
    for (const auto& [offset, number] : offsets_) {
        // Numbers outside 1..objectCount_ are skipped, and a number recorded twice keeps its first
        // offset.
        if (number < 1 || number > objectCount_ || written[static_cast<std::size_t>(number)]) continue;
        offsetOf[static_cast<std::size_t>(number)] = offset;
        written[static_cast<std::size_t>(number)] = true;
    }
    // startxref must point at the "xref" keyword, which starts at the current size.
    const std::uint64_t xrefOffset = size_;
    // The single subsection starts at 0 and counts entry 0 plus every number up to objectCount_.
    std::string table = "xref\r\n0 " + IntToStr(objectCount_ + 1) + "\r\n";
    // Entry 0 is the free-list head, with generation 65535.
    table += XrefLine(0, false);
    // A number that was handed out but never written gets an "f" entry with offset 0 and
    // generation 65535.
    for (std::size_t k = 1; k < offsetOf.size(); ++k) table += XrefLine(offsetOf[k], written[k]);
    Write(table);
    Write("trailer\r\n" + TvePDFDictionary().AddEntries(trailerEntries).ObjectText() + "\r\nstartxref\r\n" +
          IntToStr(static_cast<long long>(xrefOffset)) + "\r\n%%EOF");
}

}  // namespace slidemint
