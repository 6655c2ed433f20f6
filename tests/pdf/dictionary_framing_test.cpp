// SPDX-License-Identifier: GPL-2.0-or-later
// Dictionaries carry their own brackets: a dictionary is one whatever its
// entries hold, and a body that is not one is written as it stands, line
// breaks and all.
#include <gtest/gtest.h>

#include <string>

#include "pdf/pdf_dictionary.hpp"
#include "pdf/pdf_object_writer.hpp"

namespace slidemint {
namespace {

TEST(DictionaryFraming, EachFramingPutsTheBracketsWhereItSays) {
    struct {
        TveDictionaryFraming framing;
        const char* text;
        const char* body;
    } cases[] = {
        {TveDictionaryFraming::OwnLines, "<<\r\n/Type/Catalog/Count 3\r\n>>", "/Type/Catalog/Count 3\r\n"},
        {TveDictionaryFraming::OpeningLine, "<<\r\n/Type/Catalog/Count 3>>", "/Type/Catalog/Count 3"},
        {TveDictionaryFraming::Inline, "<</Type/Catalog/Count 3>>", "/Type/Catalog/Count 3"},
    };
    for (const auto& c : cases) {
        TvePDFDictionary dictionary(c.framing);
        dictionary.Add("Type", "/Catalog").Add("Count", " 3");
        EXPECT_EQ(dictionary.Text(), c.text);
        EXPECT_EQ(dictionary.Body(), c.body);
    }
    EXPECT_EQ(TvePDFDictionary().Text(), "<<\r\n\r\n>>") << "an empty dictionary is still one";
}

TEST(DictionaryFraming, TheWriterFramesDictionariesAndNothingElse) {
    std::string file;
    TvePDFObjectWriter writer([&file](std::string_view bytes) { file += bytes; }, 6);
    // Entries without any line break: a dictionary all the same.
    writer.WriteDictionaryObject(TvePDFDictionary().Add("Type", "/Pages").Add("Count", " 0"), 6);
    // Bodies that are no dictionaries stay what they are, even with a line
    // break inside.
    writer.WriteObject("[1\r\n2]", 7, true);
    writer.WriteObject("42", 8, true);
    TvePDFStream stream;
    stream.objectNumber = 9;
    stream.data = "abc";
    stream.dictionary = [](const std::string& length, bool) { return TvePDFDictionary().Add("Length", " " + length); };
    writer.WriteStreamObject(stream);
    EXPECT_EQ(file,
              "6 0 obj\r\n<<\r\n/Type/Pages/Count 0\r\n>>\r\nendobj\r\n"
              "7 0 obj\r\n[1\r\n2]\r\nendobj\r\n"
              "8 0 obj\r\n42\r\nendobj\r\n"
              "9 0 obj\r\n<<\r\n/Length 3\r\n>>\r\nstream\r\nabc\r\nendstream\r\nendobj\r\n");
}

}  // namespace
}  // namespace slidemint
