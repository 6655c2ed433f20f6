// SPDX-License-Identifier: GPL-2.0-or-later
// The annotation object text, built against a stand-in for the PDF writer.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "pdf/annotations/annotation_writer.hpp"
#include "pdf/pdf_format.hpp"
#include "tests/support/fake_writer_services.hpp"

namespace slidemint {
namespace {

// Encrypts by a caller-chosen function, so a test can make the cipher emit
// any byte it likes.
class StubServices final : public testing::FakeWriterServices {
public:
    // Checks the annotation writer functions directly against a FakeWriterServices subclass whose
    // encryption is a replaceable function. Tests can therefore see which object number each
    // string was encrypted with and feed arbitrary cipher bytes to the escaping. The constructor
    // gives page 1 a height of 576 points, against which rectangles are flipped. The tests cover
    // the date text, icon names, a whole object body, escaping of cipher output and per-page
    // reference lists.
    StubServices() { pages[1] = TvePageInfo{0, 0, 576.0}; }
    std::string EncryptString(std::string_view bytes, int objectNumber, int) override {
        return encrypt(std::string(bytes), objectNumber);
    }

    // By default the cipher returns the bytes unchanged.
    std::function<std::string(std::string, int)> encrypt = [](std::string bytes, int) { return bytes; };
};

TEST(AnnotationWriterTest, DatesCarryTheFixedZone) {
    // The milliseconds are dropped, and the zone text is +05'30' whatever date is given.
    EXPECT_EQ(AnnotationDate({2024, 3, 9, 7, 5, 4, 999}), "D:20240309070504+05'30'");
    EXPECT_EQ(AnnotationDate({1999, 12, 31, 23, 59, 59, 0}), "D:19991231235959+05'30'");
}

TEST(AnnotationWriterTest, NamesEveryIconAndFallsBackToNote) {
    const std::vector<std::string> names = {"Comment", "Key", "Note", "Help", "NewParagraph", "Paragraph",
                                            "Insert", "Note", "Note"};
    // Indexes 0 to 6 each have their own name, while 7 and 255 both fall back to "Note".
    for (std::size_t icon = 0; icon < names.size(); ++icon)
        EXPECT_EQ(TextAnnotIconName(static_cast<std::uint8_t>(icon == 8 ? 255 : icon)), names[icon]);
}

TEST(AnnotationWriterTest, EncryptsEveryStringWithTheAnnotationsNumber) {
    StubServices services;
    services.encrypt = [](std::string bytes, int object) { return bytes + "#" + std::to_string(object); };
    TveAnnotationList list;
    auto annot = std::make_unique<TvePDFTextAnnot>();
    annot->Rect = {10, 20, 30, 40};
    annot->PageNo = 1;
    annot->Title = u"T";
    annot->Subject = u"S";
    annot->Contents = u"C";
    // 0x0000FF is written as /C [1 0 0], so the low byte is read as red.
    annot->Color = 0x0000FF;
    list.Add(42, std::move(annot));
    // The rectangle maps as 10 → 7.5, 20 → 576 - 15 = 561, 30 → 22.5 and 40 → 576 - 30 = 546.
    WriteAnnotationObjects(list, {2024, 3, 9, 7, 5, 4, 0}, services);

    // A BOM and a zero byte placed before a one-letter ASCII text make its big-endian UTF-16 form;
    // the stub then appends "#42" before hex encoding. The date stays a literal string in
    // parentheses.
    const auto hex = [](const std::string& text) { return StrToHex(std::string("\xFE\xFF\0", 3) + text + "#42"); };
    ASSERT_EQ(services.written.size(), 1u);
    EXPECT_EQ(services.written[0].first, 42);
    EXPECT_EQ(services.written[0].second,
              "/Type /Annot/Rect [7.5000 561.0000 22.5000 546.0000]/Subtype /Text /T <" + hex("T") +
                  ">/C [1.0000 0.0000 0.0000]/Subj<" + hex("S") + ">/M(D:20240309070504+05'30'#42)/Name /Note"
                  "/Contents <" + hex("C") + ">/Open false\r\n");
}

// Whatever bytes the cipher produces must reach the reader unchanged:
// tabs stay tabs, the delimiters and line ends are escaped.
TEST(AnnotationWriterTest, EscapesEncryptedDateBytesWithoutLosingAny) {
    struct Case {
        std::string cipher;
        std::string written;
    };
    const Case cases[] = {
        {"a\tb", "a\\tb"},
        {"\t\t", "\\t\\t"},
        {"(x)\\", "\\(x\\)\\\\"},
        {"\r\n\b\f", "\\r\\n\\b\\f"},
        {std::string("\0\xFF", 2), std::string("\0\xFF", 2)},
    };
    for (const Case& c : cases) {
        StubServices services;
        // Only the date, the one string starting with "D:", is replaced by the case's cipher
        // bytes.
        services.encrypt = [&](std::string bytes, int) { return bytes.rfind("D:", 0) == 0 ? c.cipher : bytes; };
        TvePDFTextAnnot annot;
        const std::string body = TextAnnotationDictionary(annot, 6, "D:20240309070504+05'30'", services).Body();
        // NUL and 0xFF bytes pass through raw, because only the delimiters and control characters
        // are escaped.
        EXPECT_NE(body.find("/M(" + c.written + ")/Name"), std::string::npos) << body;
    }
}

TEST(AnnotationWriterTest, ListsPageReferencesInTheOrderAdded) {
    TveAnnotationList list;
    const int pages[] = {2, 1, 2, 3, 2};
    for (int i = 0; i < 5; ++i) {
        auto annot = std::make_unique<TvePDFTextAnnot>();
        annot->PageNo = pages[i];
        list.Add(10 + i, std::move(annot));
    }
    // Each reference carries a leading space, and a page with no annotations gets an empty string.
    EXPECT_EQ(list.PageReferences(2), " 10 0 R 12 0 R 14 0 R");
    EXPECT_EQ(list.PageReferences(1), " 11 0 R");
    EXPECT_EQ(list.PageReferences(4), "");
}

}  // namespace
}  // namespace slidemint
