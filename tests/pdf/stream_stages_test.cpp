// SPDX-License-Identifier: GPL-2.0-or-later
// Streams pass through compression, then the document's cipher, and their
// /Length is the size of what the last stage gave; the file identifier.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "pdf/pdf_format.hpp"
#include "pdf/pdf_object_writer.hpp"
#include "pdf/security/file_identifier.hpp"
#include "pdf_test_support.hpp"
#include "tests/support/pdf_tools.hpp"

namespace slidemint {
namespace {

using pdf_test::PdfWriterTest;

std::string Inflated(const std::string& data) {
    std::string out(4096, '\0');
    uLongf size = out.size();
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                   data.size()) != Z_OK)
        return "(not a zlib stream)";
    out.resize(size);
    return out;
}

// A cipher that grows the data as a block cipher does: 16 bytes in front,
// then the data itself (so the test can see what the stage was given).
void GrowingCipher(std::string& data, int objectNumber) {
    data = std::string(15, '#') + static_cast<char>('0' + objectNumber) + data;
}

TvePDFStream StreamOf(int number, std::string data, bool compress, TveStreamLength length) {
    TvePDFStream stream;
    stream.objectNumber = number;
    stream.data = std::move(data);
    stream.compress = compress;
    stream.length = length;
    stream.dictionary = [](const std::string& lengthText, bool flate) {
        return TvePDFDictionary().AddEntries("/Length " + lengthText + (flate ? "/Filter/FlateDecode" : ""));
    };
    return stream;
}

TEST(StreamStages, TheCipherRunsAfterCompressionAndTheLengthIsMeasuredAfterIt) {
    const std::string content = "q 1 0 0 1 0 0 cm Q q 1 0 0 1 0 0 cm Q q 1 0 0 1 0 0 cm Q";
    struct {
        bool compress;
        TveStreamLength length;
    } cases[] = {{true, TveStreamLength::Direct}, {true, TveStreamLength::FollowingObject},
                 {false, TveStreamLength::Direct}, {false, TveStreamLength::FollowingObject}};
    for (const auto& c : cases) {
        std::string file;
        TvePDFObjectWriter writer([&file](std::string_view bytes) { file += bytes; }, 8);
        writer.SetStreamFilters(TveCompression{}, GrowingCipher);
        writer.WriteStreamObject(StreamOf(7, content, c.compress, c.length));

        const std::size_t start = file.find("stream\r\n") + 8;
        const std::size_t end = file.find("\r\nendstream");
        const std::string written = file.substr(start, end - start);
        ASSERT_EQ(written.substr(0, 16), std::string(15, '#') + "7");
        EXPECT_EQ(c.compress ? Inflated(written.substr(16)) : written.substr(16), content);
        const std::string length = std::to_string(written.size());
        if (c.length == TveStreamLength::Direct)
            EXPECT_NE(file.find("/Length " + length + (c.compress ? "/Filter" : "\r\n")), std::string::npos) << file;
        else
            EXPECT_NE(file.find("8 0 obj\r\n" + length + "\r\nendobj\r\n"), std::string::npos) << file;
    }
}

TEST(StreamStages, AStreamWithoutCipherIsWrittenAsItIs) {
    std::string file;
    TvePDFObjectWriter writer([&file](std::string_view bytes) { file += bytes; }, 5);
    writer.SetStreamFilters(TveCompression{}, nullptr);
    writer.WriteStreamObject(StreamOf(5, "BT ET", false, TveStreamLength::Direct));
    EXPECT_EQ(file, "5 0 obj\r\n<<\r\n/Length 5\r\n>>\r\nstream\r\nBT ET\r\nendstream\r\nendobj\r\n");
}

// A converter's file carries its identifier even unprotected (archival
// readers and later revisions of the file use it); the engine's default
// leaves it out, as before.
TEST_F(PdfWriterTest, TheFileIdentifierGoesIntoEveryFileWhenAskedFor) {
    auto engine = MakeEngine();
    engine->SetAlwaysWriteFileID(true);
    engine->BeginDoc();
    engine->EndDoc();
    const std::string bytes = pdf_test::ReadFile(PathOf());
    const std::string id = StrToHex(DerivedFileIdentifier(engine->FileName() + "pdf", pdf_test::kFixedCreationDate));
    EXPECT_NE(bytes.find("/Root 1 0 R/Info 3 0 R/Size 9/ID [<" + id + "><" + id + ">]\r\n>>"), std::string::npos);
    EXPECT_EQ(bytes.rfind("%PDF-1.4\r\n", 0), 0u);
    EXPECT_EQ(bytes.find("/Encrypt"), std::string::npos);
    SLIDEMINT_SKIP_UNLESS_TOOL("qpdf");
    EXPECT_TRUE(pdf_tools::QpdfCheckPasses(PathOf()));
}

}  // namespace
}  // namespace slidemint
