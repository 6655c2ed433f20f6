// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/security/mini_encrypted_pdf.hpp"

#include <zlib.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

#include "pdf/security/document_security.hpp"
#include "pdf/security/encryption_dictionary.hpp"

namespace slidemint::testing {
namespace {

// Compresses with zlib at the default level. The buffer starts at compressBound's worst-case size,
// so compress2 cannot run out of room. It is then cut to the length compress2 reports. Any result
// other than Z_OK throws runtime_error, so callers never get a partial stream.
std::string Compressed(const std::string& data) {
    // size goes in as the buffer's capacity and comes back from compress2 as the number of bytes
    // it wrote.
    uLongf size = compressBound(data.size());
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                  reinterpret_cast<const Bytef*>(data.data()), data.size(), Z_DEFAULT_COMPRESSION) != Z_OK)
        throw std::runtime_error("compress2 failed");
    out.resize(size);
    return out;
}

// UTF-16BE with the byte order mark, for ASCII text.
std::string Utf16Text(const std::string& ascii) {
    // Each character becomes a zero high byte followed by the character, after the FE FF mark. For
    // example, "Hi" gives FE FF 00 48 00 69, which is six bytes.
    std::string bytes = "\xFE\xFF";
    for (char c : ascii) bytes += std::string{'\0', c};
    return bytes;
}

// Builds the file text in out_ and records the byte offset of each object by its number. Objects
// may be written in any order. Finish then lists offsets for numbers 1 up to the highest one
// written.
class TMiniWriter {
public:
    void Object(int number, const std::string& body, bool close = true) {
        // Grows the table to number + 1 slots, and new slots start at 0. Writing object 8 before
        // object 2, for instance, leaves slot 2 at 0 until Object(2) fills it.
        offsets_.resize(std::max<std::size_t>(offsets_.size(), number + 1), 0);
        // The offset is taken before the "N 0 obj" header so that the cross-reference entry points
        // at the header itself.
        offsets_[number] = out_.size();
        out_ += std::to_string(number) + " 0 obj\r\n";
        // A body that contains CRLF is treated as dictionary entries and wrapped in << >>. Any
        // other body, such as "[/PDF]" or a bare length number, is written as is.
        out_ += body.find("\r\n") != std::string::npos ? "<<\r\n" + body + ">>" : body;
        out_ += "\r\n";
        // With close false the object stays open, so the caller can append the stream and its own
        // endobj.
        if (close) out_ += "endobj\r\n";
    }
    void Raw(const std::string& bytes) { out_ += bytes; }
    std::string Finish(const std::string& trailerEntries) {
        const std::size_t xref = out_.size();
        // The subsection covers 0 to size-1, and object 0 always gets the standard free-list head
        // entry.
        out_ += "xref\r\n0 " + std::to_string(offsets_.size()) + "\r\n0000000000 65535 f\r\n";
        char line[32];
        for (std::size_t n = 1; n < offsets_.size(); ++n) {
            // %.10zu zero-pads to ten digits, so every entry is 20 bytes long. For example, offset
            // 15 gives "0000000015 00000 n\r\n".
            std::snprintf(line, sizeof line, "%.10zu %.5d n\r\n", offsets_[n], 0);
            out_ += line;
        }
        // startxref gives the offset captured before the table was written, which is where "xref"
        // begins. The caller's entries are inserted verbatim between << and >>.
        out_ += "trailer\r\n<<\r\n" + trailerEntries + "\r\n>>\r\nstartxref\r\n" + std::to_string(xref) + "\r\n%%EOF";
        return out_;
    }

private:
    std::string out_ = "%PDF-1.4\r\n%\xE2\xE3\xCF\xD3\r\n";
    // Indexed by object number, and slot 0 is never read.
    std::vector<std::size_t> offsets_;
};

// Gives the PDF hex-string form, with uppercase hex digits and two per byte.
std::string HexString(const std::string& bytes) { return "<" + BytesToHex(bytes) + ">"; }

}  // namespace

// Begin has to run before any string or stream is encrypted, and End runs only after Finish has
// produced the bytes. Each encrypted value is keyed by the number of the object that holds it.
std::string MiniEncryptedPdf(const TvePDFEncryptionSettings& settings) {
    // The same text is given to Begin and written as the Info /CreationDate.
    const std::string creationDate = "D:20240131120000+01'00'";
    TvePDFDocumentSecurity security;
    security.Begin("/out/minipdf", creationDate, settings);

    TMiniWriter writer;
    writer.Object(1, "/Type/Catalog/Pages 2 0 R\r\n");
    writer.Object(6, "/Type/Page/Parent 2 0 R/MediaBox [0 0 200 200]/Resources <<>>/Contents 7 0 R\r\n");
    std::string stream = Compressed(MiniPdfContent);
    // The compressed size is taken before EncryptStream and becomes object 8. At the RC4 levels,
    // encryption keeps the size unchanged.
    const std::size_t length = stream.size();
    // The number 7 must match the object the stream is written as; a different number would give a
    // keystream the reader cannot reproduce.
    security.EncryptStream(stream, stream.size(), 7);
    // /Length is an indirect reference to object 8, so its value can be written after the stream.
    writer.Object(7, "/Length 8 0 R/Filter /FlateDecode\r\n", false);
    writer.Raw("stream\r\n" + stream + "\r\nendstream\r\nendobj\r\n");
    writer.Object(8, std::to_string(length));
    writer.Object(2, "/Type/Pages/Count 1/Kids [6 0 R]\r\n");
    writer.Object(5, "/ProcSet 4 0 R\r\n");
    writer.Object(4, "[/PDF]");
    const TvePDFDictionary dictionary = security.EncryptionDictionary(9);
    // When encryption is off the dictionary is empty and object 9 is never written.
    if (!dictionary.Empty()) writer.Object(9, dictionary.Body());
    // All three Info strings are keyed by object 3, the Info object that holds them.
    writer.Object(3, "/CreationDate " + HexString(security.EncryptString(creationDate, 3)) +
                         "/Producer " + HexString(security.EncryptString(MiniPdfProducer, 3)) +
                         "/Title " + HexString(security.EncryptString(Utf16Text("Quarterly deck "), 3)) +
                         "\r\n");
    // /Size is the highest object number plus one. That is 9 for objects 0–8, or 10 when object 9
    // holds the encryption dictionary, and it matches the count of entries Finish writes.
    const int size = dictionary.Empty() ? 9 : 10;
    const std::string pdf = writer.Finish("/Root 1 0 R/Info 3 0 R/Size " + std::to_string(size) +
                                          security.TrailerEntries());
    security.End();
    return pdf;
}

}  // namespace slidemint::testing
