// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/pdf_fonts/font_document.hpp"

#include <zlib.h>

#include <cstdio>
#include <stdexcept>

#include "pdf/fonts/font_list.hpp"
#include "pdf/fonts/font_writer.hpp"
#include "pdf/security/document_security.hpp"
#include "pdf/security/encryption_dictionary.hpp"
#include "platform/code_page.hpp"
#include "tests/support/fake_writer_services.hpp"

namespace slidemint::test_support {
namespace {

// compressBound gives the largest size compress2 can produce. The buffer is then cut to the size
// actually written.
std::string Compressed(const std::string& data) {
    uLongf size = compressBound(data.size());
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                  data.size(), Z_DEFAULT_COMPRESSION) != Z_OK)
        throw std::runtime_error("compress2 failed");
    out.resize(size);
    return out;
}

// Collects the whole file in out_ and records each object's byte offset under its number, so
// Finish can write the xref.
class MiniWriter {
public:
    explicit MiniWriter(TvePDFDocumentSecurity& security) : security_(security) {}

    // A body containing CRLF is taken as dictionary entries and wrapped in << >>. Other bodies,
    // such as "[/PDF /Text]" or a bare number, are written as they are. Passing close=false leaves
    // endobj to Stream.
    void Object(int number, const std::string& body, bool close = true) {
        // Objects arrive out of numeric order (2 after the page, 4 after 5), so the table grows to
        // the highest number seen and keeps the earlier offsets.
        offsets_.resize(std::max<std::size_t>(offsets_.size(), number + 1), 0);
        offsets_[static_cast<std::size_t>(number)] = out_.size();
        out_ += std::to_string(number) + " 0 obj\r\n";
        out_ += body.find("\r\n") != std::string::npos ? "<<\r\n" + body + ">>" : body;
        out_ += "\r\n";
        if (close) out_ += "endobj\r\n";
    }

    // A stream whose dictionary the caller made; returns the count written
    // before encryption.
    std::size_t Stream(int number, const std::string& dictionary, const std::string& data, bool compress) {
        std::string bytes = compress ? Compressed(data) : data;
        // The count is taken after compression but before encryption, and it is what callers write
        // as /Length.
        const std::size_t count = bytes.size();
        // Encryption runs after compression and is keyed by the object number, the same order the
        // writer's stream stages use.
        security_.EncryptStream(bytes, bytes.size(), number);
        Object(number, dictionary, false);
        out_ += "stream\r\n" + bytes + "\r\nendstream\r\nendobj\r\n";
        return count;
    }

    std::string Finish(const std::string& trailerEntries) {
        const std::size_t xref = out_.size();
        // The free entry for object 0 and each "n" line are 20 bytes, CRLF included: 10
        // zero-padded offset digits, space, 5 generation digits, space, n.
        out_ += "xref\r\n0 " + std::to_string(offsets_.size()) + "\r\n0000000000 65535 f\r\n";
        char line[32];
        for (std::size_t n = 1; n < offsets_.size(); ++n) {
            std::snprintf(line, sizeof line, "%.10zu %.5d n\r\n", offsets_[n], 0);
            out_ += line;
        }
        return out_ + "trailer\r\n<<\r\n" + trailerEntries + "\r\n>>\r\nstartxref\r\n" + std::to_string(xref) +
               "\r\n%%EOF";
    }

    // One more than the highest object number written, which is the value the trailer's /Size
    // needs.
    int objectCount() const { return static_cast<int>(offsets_.size()); }

private:
    TvePDFDocumentSecurity& security_;
    std::string out_ = "%PDF-1.4\r\n%\xE2\xE3\xCF\xD3\r\n";
    std::vector<std::size_t> offsets_;
};

// The writer's object services for the fonts, on the mini writer.
class MiniFontSink : public testing::FakeWriterServices {
public:
    // Shares the counter with FontList and FontDocument, so numbers handed out here continue after
    // every number already taken.
    MiniFontSink(MiniWriter& writer, const TvePDFDocumentSecurity& security, int& counter)
        : writer_(writer), security_(security), counter_(counter) {}

    int NewObjectNumber() override { return ++counter_; }
    void WriteObject(std::string_view body, int number, bool) override { writer_.Object(number, std::string(body)); }
    void WriteDictionary(const TvePDFDictionary& dictionary, int number) override {
        writer_.Object(number, dictionary.Body());
    }
    // For a FollowingObject length, the dictionary gets a reference to lengthObjectNumber. That
    // object is written after the stream, holding the pre-encryption count that Stream returns.
    void WriteStream(const TvePDFStream& stream) override {
        const bool following = stream.length == TveStreamLength::FollowingObject;
        const std::string length = following ? std::to_string(stream.lengthObjectNumber) + " 0 R"
                                             : std::to_string(stream.data.size());
        const std::size_t count = writer_.Stream(stream.objectNumber, stream.dictionary(length, stream.compress).Body(),
                                                 stream.data, stream.compress);
        if (following) writer_.Object(stream.lengthObjectNumber, std::to_string(count));
    }
    // The third argument is ignored; the document security's key for the object number is all that
    // is used.
    std::string EncryptString(std::string_view data, int number, int) override {
        return security_.EncryptString(data, number);
    }

private:
    MiniWriter& writer_;
    const TvePDFDocumentSecurity& security_;
    int& counter_;
};

}  // namespace

// Numbers 1 to 5 are fixed: catalog, pages, info, ProcSet and resources. Every other number comes
// from the shared counter, which starts at 5.
std::string FontDocument(const std::vector<FontDocumentText>& texts, const FontDocumentOptions& options) {
    TvePDFDocumentSecurity security;
    security.Begin("/out/fonts.pdf", "D:20260101120000", options.encryption);
    SystemFonts& fonts = *defaultSystemFonts();
    int counter = 5;
    // The lambda holds counter by reference, so font object numbers come from the same sequence as
    // the page objects below.
    FontList list(fonts, {96, 1252}, options.fonts.embedding, [&] { return ++counter; });
    MiniWriter writer(security);

    std::string content;
    int y = 800;
    for (const FontDocumentText& line : texts) {
        const int index = list.FindFont(line.font);
        TvePDFFont& font = list[static_cast<std::size_t>(index)];
        std::string shown;
        // Composite fonts get their text as a hex string of CIDs. Simple fonts get a literal
        // string of the text converted to CP1252.
        if (font.form() == TvePDFFontForm::Composite) {
            shown = "<" + font.EncodeCIDText(line.text) + ">";
        } else {
            font.EncodeCIDText(line.text);  // records the used characters of a subset font
            shown = "(" + CodePage("CP1252").fromUtf16(line.text) + ")";
        }
        // Each line moves down 40 units first, so the four texts sit at y = 760, 720, 680 and 640.
        content += "BT /F" + std::to_string(index) + " 20 Tf 40 " + std::to_string(y -= 40) + " Td " + shown +
                   " Tj ET\r\n";
    }
    // These numbers are drawn after every font has been found, so they follow the numbers the font
    // list has used so far.
    const int page = ++counter, contents = ++counter, length = ++counter;
    writer.Object(1, "/Type/Catalog/Pages 2 0 R\r\n");
    writer.Object(page, "/Type/Page/Parent 2 0 R/MediaBox [0 0 595 842]/Resources 5 0 R/Contents " +
                            std::to_string(contents) + " 0 R\r\n");
    // The length is indirect because the compressed size is known only after Stream runs. The
    // length object is written right after.
    const std::size_t count = writer.Stream(contents, "/Length " + std::to_string(length) + " 0 R/Filter /FlateDecode\r\n",
                                            content, true);
    writer.Object(length, std::to_string(count));
    writer.Object(2, "/Type/Pages/Count 1/Kids [" + std::to_string(page) + " 0 R]\r\n");
    writer.Object(5, "/ProcSet 4 0 R\r\n/Font <<" + list.ResourceEntries() + ">>\r\n");
    writer.Object(4, "[/PDF /Text]");
    MiniFontSink sink(writer, security, counter);
    // Fonts are written last through the sink, so their objects and streams use the same writer
    // and the same encryption.
    WriteFonts(list, options.fonts, fonts, sink);
    // The encryption dictionary exists only when encryption is enabled. It takes the next free
    // number and its body is written as it is.
    if (security.Active()) {
        const int dictionaryNumber = ++counter;
        writer.Object(dictionaryNumber, security.EncryptionDictionary(dictionaryNumber).Body());
    }
    // The Info string is encrypted under object number 3, the number it is written as, and is then
    // written in hex.
    writer.Object(3, "/Producer <" + BytesToHex(security.EncryptString("font tests", 3)) + ">\r\n");
    const std::string pdf =
        writer.Finish("/Root 1 0 R/Info 3 0 R/Size " + std::to_string(writer.objectCount()) + security.TrailerEntries());
    // End is called only after Finish, once every string and stream has been encrypted.
    security.End();
    return pdf;
}

}  // namespace slidemint::test_support
