// SPDX-License-Identifier: GPL-2.0-or-later
// A typed password opens the protected file in every reader: its bytes are
// the PDFDocEncoding that readers turn typed text into, not code page 1252,
// which differs from it in the typographic signs (’ “ ” – — € …).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/security/password_encoding.hpp"
#include "platform/code_page.hpp"
#include "protected_document.hpp"
#include "tests/support/pdf_readers.hpp"
#include "tests/support/pdf_tools.hpp"

namespace slidemint {
namespace {

using L = TvePDFEncryptionLevel;
using pdf_readers::PdfJsPassword;
using testing::ProtectedDocument;

const std::string kSlideText = "Quarterly margins rose sharply";

struct TPasswordCase {
    const char* label;
    const char* typed;             // UTF-8, as the user types it
    const char* pdfDocBytes;       // what the file is protected with
    const char* codePage1252;      // the same text in code page 1252, when it differs
    bool pdfJsTakesTypedText;      // pdf.js hashes the low byte of each character
};

const TPasswordCase kCases[] = {
    {"ASCII", "open sesame", "open sesame", nullptr, true},
    {"Latin letters", "p\u00e4ssw\u00f6rd \u00c7a", "p\xE4ssw\xF6rd \xC7" "a", nullptr, true},
    {"typographic signs", "don\u2019t \u201cquote\u201d \u2013 \u2014 \u20ac \u2026",
     "don\x90t \x8Dquote\x8E \x85 \x84 \xA0 \x83", "don\x92t \x93quote\x94 \x96 \x97 \x80 \x85", false},
};

TEST(PasswordEncoding, TypedPasswordsBecomePdfDocEncodingAndOtherScriptsAreRefused) {
    EXPECT_EQ(PasswordInPdfDocEncoding(u"open sesame"), "open sesame");
    EXPECT_EQ(PasswordInPdfDocEncoding(u"p\u00e4ssw\u00f6rd \u00c7a"), "p\xE4ssw\xF6rd \xC7" "a");
    EXPECT_EQ(PasswordInPdfDocEncoding(u"don\u2019t \u201cquote\u201d \u2013 \u2014 \u20ac \u2026"),
              "don\x90t \x8Dquote\x8E \x85 \x84 \xA0 \x83");
    EXPECT_EQ(PasswordInPdfDocEncoding(u"\u2022\u2122\ufb01\u0141\u017e\u02d8\u02dc"),
              "\x80\x92\x93\x95\x9E\x18\x1F");
    const struct {
        std::u16string typed;
        std::string named;
    } refused[] = {
        {u"\u043f\u0430\u0440\u043e\u043b\u044c", "\"\u043f\" (U+043F)"},  // Cyrillic
        {u"ok\U0001F600", "\"\U0001F600\" (U+1F600)"},
        {u"no\u00a0break", "U+00A0"},  // 0xA0 is the euro sign in PDFDocEncoding
        {u"soft\u00adhyphen", "U+00AD"},
        {u"bell\u0007", "U+0007"},
    };
    for (const auto& c : refused) {
        try {
            PasswordInPdfDocEncoding(c.typed);
            ADD_FAILURE() << "accepted: " << c.named;
        } catch (const EPasswordEncodingError& error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
    }
}

bool Opens(const pdf_tools::CommandResult& result) { return result.exitCode == 0; }

pdf_tools::CommandResult QpdfBytes(const std::filesystem::path& file, const std::string& password) {
    return pdf_tools::Qpdf({"--suppress-password-recovery", "--password-mode=bytes", "--password=" + password,
                            "--check", file.string()});
}

// qpdf, poppler, MuPDF and pdf.js open the file with the password; each is
// given it the way it takes a typed password: qpdf and MuPDF the typed text
// (which they turn into PDFDocEncoding), poppler's pdftotext the bytes (it
// hashes its argument as it stands). pdf.js hashes the low byte of each
// character it is given, so it takes Latin text as typed and the signs only
// as bytes.
TEST(PasswordReaders, EveryReaderOpensTheFileWithTheTypedPassword) {
    SLIDEMINT_SKIP_UNLESS_TOOL("qpdf");
    SLIDEMINT_SKIP_UNLESS_TOOL("pdftotext");
    SLIDEMINT_SKIP_UNLESS_TOOL("mutool");
    SLIDEMINT_SKIP_UNLESS_PDFJS();
    ProtectedDocument document;
    for (const TPasswordCase& c : kCases) {
        for (L level : {L::el40bit, L::el128bit}) {
            SCOPED_TRACE(std::string(c.label) + (level == L::el40bit ? ", RC4 40" : ", RC4 128"));
            TvePDFEncryptionSettings settings;
            settings.Level = level;
            settings.UserPassword = PasswordInPdfDocEncoding(CodePage("UTF-8").toUtf16(c.typed));
            ASSERT_EQ(settings.UserPassword, c.pdfDocBytes);
            settings.OwnerPassword = "owner";
            const auto file = document.Write(settings);

            EXPECT_TRUE(Opens(pdf_tools::QpdfCheck(file, c.typed)));
            EXPECT_TRUE(Opens(QpdfBytes(file, c.pdfDocBytes)));
            if (c.codePage1252) {
                EXPECT_FALSE(Opens(QpdfBytes(file, c.codePage1252)));
            }

            const auto poppler = pdf_tools::PdfToText(file, c.pdfDocBytes);
            EXPECT_NE(poppler.output.find(kSlideText), std::string::npos) << poppler.output;
            const auto mupdf = pdf_readers::MutoolText(file, c.typed);
            EXPECT_TRUE(mupdf.opened) << mupdf.text;
            EXPECT_NE(mupdf.text.find(kSlideText), std::string::npos) << mupdf.text;
            const auto pdfjs = c.pdfJsTakesTypedText
                                   ? pdf_readers::PdfJsRead(file, PdfJsPassword::Typed, c.typed)
                                   : pdf_readers::PdfJsRead(file, PdfJsPassword::Bytes, c.pdfDocBytes);
            EXPECT_TRUE(pdfjs.opened) << pdfjs.text;
            EXPECT_NE(pdfjs.text.find("text: " + kSlideText), std::string::npos) << pdfjs.text;

            if (&c != &kCases[0]) continue;  // a wrong password, once per level
            EXPECT_FALSE(Opens(QpdfBytes(file, "wrong")));
            EXPECT_EQ(pdf_tools::PdfToText(file, "wrong").output.find(kSlideText), std::string::npos);
            EXPECT_FALSE(pdf_readers::MutoolText(file, "wrong").opened);
            EXPECT_FALSE(pdf_readers::PdfJsRead(file, PdfJsPassword::Typed, "wrong").opened);
        }
    }
}

}  // namespace
}  // namespace slidemint
