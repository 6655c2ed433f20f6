// SPDX-License-Identifier: GPL-2.0-or-later
// Documents protected with AES-128 (revision 4) and AES-256 (revision 6),
// and with RC4 beside them, read back by qpdf, poppler, MuPDF and pdf.js.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/pdf_format.hpp"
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
const std::string kNote = "Mention the pilot customers first";
const std::string kOutline = "Margins overview";

struct TMethodCase {
    const char* label;
    L level;
    std::vector<std::string> shown;  // lines of qpdf --show-encryption
    const char* header;
};

const TMethodCase kMethods[] = {
    {"RC4 40", L::el40bit, {"R = 2", "P = -48"}, "%PDF-1.4"},
    {"RC4 128", L::el128bit, {"R = 3", "P = -3888"}, "%PDF-1.4"},
    {"AES 128", L::elAES128bit, {"R = 4", "P = -3888", "stream encryption method: AESv2",
                                 "string encryption method: AESv2"}, "%PDF-1.6"},
    {"AES 256", L::elAES256bit, {"R = 6", "P = -3888", "stream encryption method: AESv3",
                                 "string encryption method: AESv3"}, "%PDF-1.7"},
};

TvePDFEncryptionSettings SettingsOf(L level, const std::string& user, const std::string& owner) {
    TvePDFEncryptionSettings settings;
    settings.Level = level;
    settings.UserPassword = user;
    settings.OwnerPassword = owner;
    settings.UserPermissions = TveUserPermissions{TveUserPermissionsType::AllowCopy};
    return settings;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Every method: qpdf checks the file and names the method; the user and the
// owner password open it in qpdf, poppler, MuPDF and pdf.js, which read the
// slide's text (MuPDF, poppler, pdf.js), the note and the outline entry
// (pdf.js, qpdf); a wrong password is refused; the text, the note and the
// outline title appear nowhere in the file's bytes.
TEST(AesDocuments, EveryMethodOpensWithItsPasswordsInEveryReaderAndHidesItsText) {
    SLIDEMINT_SKIP_UNLESS_TOOL("qpdf");
    SLIDEMINT_SKIP_UNLESS_TOOL("pdftotext");
    SLIDEMINT_SKIP_UNLESS_TOOL("mutool");
    SLIDEMINT_SKIP_UNLESS_PDFJS();
    ProtectedDocument document;
    for (const TMethodCase& c : kMethods) {
        SCOPED_TRACE(c.label);
        const auto file = document.Write(SettingsOf(c.level, "reader", "keeper"));
        const std::string bytes = ProtectedDocument::Bytes(file);
        EXPECT_EQ(bytes.rfind(std::string(c.header) + "\r\n", 0), 0u);

        const auto check = pdf_tools::QpdfCheck(file, "reader");
        EXPECT_EQ(check.exitCode, 0) << check.output;
        const auto shown = pdf_tools::Qpdf({"--show-encryption", "--password=reader", file.string()});
        for (const std::string& line : c.shown) EXPECT_TRUE(Has(shown.output, line + "\n")) << line << "\n" << shown.output;
        const auto json = pdf_tools::QpdfJson(file, "keeper");
        EXPECT_TRUE(Has(json.output, "\"u:" + kOutline + "\"")) << json.output.substr(0, 2000);
        EXPECT_TRUE(Has(json.output, "\"u:" + kNote + "\""));

        for (const std::string password : {"reader", "keeper"}) {
            SCOPED_TRACE(password);
            EXPECT_EQ(pdf_tools::QpdfCheck(file, password).exitCode, 0);
            // poppler takes the owner password as -opw.
            const auto poppler = pdf_tools::RunTool(
                "pdftotext", {"-q", password == "reader" ? "-upw" : "-opw", password, file.string(), "-"});
            EXPECT_TRUE(Has(poppler.output, kSlideText)) << poppler.output;
            EXPECT_TRUE(Has(pdf_readers::MutoolText(file, password).text, kSlideText));
            const auto pdfjs = pdf_readers::PdfJsRead(file, PdfJsPassword::Typed, password);
            EXPECT_TRUE(pdfjs.opened) << pdfjs.text;
            for (const std::string& line : {"text: " + kSlideText, "note: " + kNote, "outline: " + kOutline})
                EXPECT_TRUE(Has(pdfjs.text, line)) << line << "\n" << pdfjs.text;
        }
        // The owner password gives every right, the user password only copying.
        const auto owner = pdf_tools::Qpdf({"--show-encryption", "--password=keeper", file.string()});
        EXPECT_TRUE(Has(owner.output, "Supplied password is owner password")) << owner.output;
        EXPECT_TRUE(Has(shown.output, "Supplied password is user password")) << shown.output;
        EXPECT_TRUE(Has(shown.output, "print low resolution: not allowed"));

        EXPECT_NE(pdf_tools::QpdfCheck(file, "wrong").exitCode, 0);
        EXPECT_FALSE(Has(pdf_tools::PdfToText(file, "wrong").output, kSlideText));
        EXPECT_FALSE(pdf_readers::MutoolText(file, "wrong").opened);
        EXPECT_FALSE(pdf_readers::PdfJsRead(file, PdfJsPassword::Typed, "wrong").opened);

        for (const std::string& phrase : {kSlideText, kNote, kOutline, std::string("Quarterly"), std::string("pilot")}) {
            EXPECT_FALSE(Has(bytes, phrase)) << phrase;
            EXPECT_FALSE(Has(bytes, StrToHex(Utf16BeWithMark(CodePage("UTF-8").toUtf16(phrase))))) << phrase;
        }
    }
}

// AES-256 takes passwords in any script: UTF-8 after SASLprep, which MuPDF
// and qpdf apply to the typed text too.
TEST(AesDocuments, Aes256OpensWithPasswordsInAnyScript) {
    SLIDEMINT_SKIP_UNLESS_TOOL("qpdf");
    SLIDEMINT_SKIP_UNLESS_TOOL("mutool");
    ProtectedDocument document;
    for (const std::string typed : {"\u043f\u0430\u0440\u043e\u043b\u044c", "don\u2019t \u20ac\u2026", "\u5bc6\u7801"}) {
        SCOPED_TRACE(typed);
        const std::string bytes = EncodePassword(L::elAES256bit, CodePage("UTF-8").toUtf16(typed));
        EXPECT_EQ(bytes, typed);
        const auto file = document.Write(SettingsOf(L::elAES256bit, bytes, ""));
        EXPECT_EQ(pdf_tools::QpdfCheck(file, typed).exitCode, 0);
        EXPECT_TRUE(Has(pdf_readers::MutoolText(file, typed).text, kSlideText));
        EXPECT_TRUE(Has(pdf_tools::PdfToText(file, typed).output, kSlideText));
    }
}

TEST(AesDocuments, Revision6PasswordsAreMappedRefusedAndCut) {
    EXPECT_EQ(PasswordInUtf8AfterSaslPrep(u"a\u00a0b\u3000c"), "a b c");  // other spaces
    EXPECT_EQ(PasswordInUtf8AfterSaslPrep(u"so\u00adft\u200d\ufeff"), "soft");  // mapped to nothing
    EXPECT_EQ(PasswordInUtf8AfterSaslPrep(std::u16string(200, u'x')), std::string(127, 'x'));
    for (const std::u16string& refused : {std::u16string(u"bell\u0007"), std::u16string(u"\ue000"),
                                          std::u16string(u"rtl\u200f"), std::u16string(1, char16_t(0xD800))}) {
        EXPECT_THROW(PasswordInUtf8AfterSaslPrep(refused), EPasswordEncodingError);
    }
    EXPECT_THROW(EncodePassword(L::elAES128bit, u"\u043f"), EPasswordEncodingError);
    EXPECT_EQ(EncodePassword(L::el128bit, u"\u2019"), "\x90");
}

}  // namespace
}  // namespace slidemint
