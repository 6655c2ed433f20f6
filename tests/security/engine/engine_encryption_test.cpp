// SPDX-License-Identifier: GPL-2.0-or-later
// Whole documents from the PDF engine with encryption on and off, read back
// by qpdf.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "pdf/pdf_engine.hpp"
#include "pdf/pdf_format.hpp"
#include "pdf/security/encryption_dictionary.hpp"
#include "pdf/security/pdf_encryption.hpp"
#include "platform/system_environment.hpp"
#include "tests/support/pdf_tools.hpp"

namespace slidemint {
namespace {

namespace fs = std::filesystem;
using P = TveUserPermissionsType;
using L = TvePDFEncryptionLevel;

// Tests rebuild the file identifier from this string and the returned name, and look for it
// verbatim in the info dictionary, so it has to match what the engine writes under the clock and
// time-zone bias that SetUp pins.
constexpr char CreationDate[] = "D:20240309070504+01'00'";
// The leading and trailing blanks and the accented letter check that the title comes back byte for
// byte. As UTF-16BE with a byte-order mark, its hex must be absent from an encrypted file and
// present in a plain one.
const std::u16string Title = u" Quarterly D\u00e9ck ";

using TRun = pdf_tools::CommandResult;
using pdf_tools::Qpdf;

// Lower-cases the hex from StrToHex so it can be matched against qpdf's --show-object output. The
// cast to unsigned char keeps the argument to std::tolower in the range that function accepts.
std::string LowerHex(std::string_view bytes) {
    std::string hex = StrToHex(bytes);
    for (char& c : hex) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return hex;
}

// Pins the clock, the time-zone bias and the screen resolution, so every written file has the same
// dates, and therefore the same identifier, on each run. Each test process gets a scratch folder
// of its own.
class EngineEncryption : public ::testing::Test {
protected:
    void SetUp() override {
        // Checked before the environment is pinned or the folder is made.
        SLIDEMINT_SKIP_UNLESS_TOOL("qpdf");
        SystemEnvironment& environment = SystemEnvironment::current();
        environment.setFixedNow({2024, 3, 9, 7, 5, 4, 0});
        environment.setTimeZoneBiasMinutes(-60);
        environment.setScreenPPI(96);
        // The process id in the folder name keeps test processes that run at the same time from
        // writing into one another's folders.
        folder_ = fs::temp_directory_path() / ("slidemint-security-engine-" + std::to_string(getpid()));
        fs::create_directories(folder_);
    }
    // Restores the real environment so that later tests in this process do not inherit the fixed
    // clock. Removal takes an error_code, so a failed cleanup does not throw from TearDown.
    void TearDown() override {
        SystemEnvironment::current().resetToSystem();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // A two-page document with a title, an outline entry and a note on the
    // first page; returns the engine's name for the
    // file identifier (FileName + FileExtension).
    std::string WriteDocument(const TvePDFEncryptionSettings& encryption, const std::string& pagesToRender = "",
                              const std::string& outputPath = "") {
        TvePDFEngine engine;
        engine.Preferences().SetShowSetupDialog(false);
        engine.Preferences().SetOpenAfterCreate(false);
        // The identifier is derived from this name even when OutputPath sends the bytes somewhere
        // else.
        engine.SetFileName(File().string());
        engine.PagesToRender = pagesToRender;
        engine.OutputPath = outputPath;
        engine.DocInfo().SetTitle(Title);
        engine.SetMeasurementUnit(muPixels);
        // BeginDoc comes after this call, so the settings are in place before the first object is
        // written.
        engine.Encryption().Assign(encryption);
        engine.BeginDoc();
        // The trailing blank checks that encrypted strings keep trailing whitespace.
        engine.AddOutlineEntry(u"Slide one ", -1, 1, 0);
        auto note = std::make_unique<TvePDFTextAnnot>();
        note->Rect = {10, 10, 40, 40};
        // The trailing newline shows up in qpdf's JSON as an escaped \n, which the tests look for.
        note->Contents = u"Speaker note\n";
        note->Title = u"Notes";
        engine.AddAnnotation(std::move(note));
        engine.NewPage();
        engine.EndDoc();
        // The engine joins the name and the extension without a dot; "deck.pdf" gives
        // ".../deckpdf", as one test asserts.
        return engine.FileName() + engine.FileExtension;
    }

    fs::path File() const { return folder_ / "deck.pdf"; }
    // Reads the whole file as binary. An empty path means the fixture's own File().
    std::string Bytes(const fs::path& file = {}) const {
        std::ifstream in(file.empty() ? File() : file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    fs::path folder_;
};

struct TDocumentCase {
    const char* label;
    L level;
    const char* userPassword;
    const char* ownerPassword;
    TveUserPermissions permissions;
    std::vector<std::string> expectedLines;
};

// The cases cover copy-only rights with both passwords, all rights with a user password alone, and
// no passwords with no rights. Each expectedLines entry must match a whole line of qpdf's
// --show-encryption output.
const TDocumentCase DocumentCases[] = {
    {"converter settings", L::el128bit, "reader", "owner", {P::AllowCopy},
     {"R = 3", "P = -3888", "extract for any purpose: allowed", "print low resolution: not allowed"}},
    {"40 bit, user password only", L::el40bit, "reader", "", TveUserPermissions::All(),
     {"R = 2", "P = -4", "modify anything: allowed"}},
    {"no passwords", L::el128bit, "", "", TveUserPermissions::None(), {"R = 3", "P = -3904"}},
};

TEST_F(EngineEncryption, ProtectedDocumentsOpenAndDecryptWithQpdf) {
    for (const auto& c : DocumentCases) {
        SCOPED_TRACE(c.label);
        TvePDFEncryptionSettings settings;
        settings.Enabled = true;
        settings.Level = c.level;
        settings.UserPassword = c.userPassword;
        settings.OwnerPassword = c.ownerPassword;
        settings.UserPermissions = c.permissions;
        const std::string name = WriteDocument(settings);
        const std::string file = File().string();
        // With an empty user password this becomes "--password=", which qpdf takes as the empty
        // password.
        const std::string user = "--password=" + std::string(c.userPassword);

        const TRun check = Qpdf({"--check", user, file});
        EXPECT_EQ(check.exitCode, 0) << check.output;
        const TRun shown = Qpdf({"--show-encryption", user, file});
        // The appended "\n" makes each expected entry match a complete line, so "P = -3" could not
        // match inside "P = -3888".
        for (const auto& line : c.expectedLines)
            EXPECT_NE(shown.output.find(line + "\n"), std::string::npos) << line << "\n" << shown.output;

        // The identifier is the digest of the name and the creation date.
        const std::string id = BytesToHex(TvePDFEncryption(name, CreationDate, settings).GetFileID());
        // Both halves of the ID are the same digest, and the ID must sit directly before /Encrypt
        // in the trailer.
        EXPECT_NE(Bytes().find("/ID [<" + id + "><" + id + ">]/Encrypt "), std::string::npos);
        // The title's plain UTF-16 hex must not appear anywhere, which shows that the info strings
        // were encrypted.
        EXPECT_EQ(Bytes().find(StrToHex(Utf16BeWithMark(Title))), std::string::npos) << "title left plain";

        // Strings and streams come back exactly as written, trailing blank included.
        const TRun info = Qpdf({user, "--show-object=3", file});
        EXPECT_NE(info.output.find("/Producer (Korvella Pressline V2.1)"), std::string::npos) << info.output;
        // qpdf prints the decrypted title as lower-case hex, so the expected value goes through
        // LowerHex.
        EXPECT_NE(info.output.find("/Title <" + LowerHex(Utf16BeWithMark(Title)) + ">"), std::string::npos)
            << info.output;
        EXPECT_NE(info.output.find(std::string("/CreationDate (") + CreationDate + ")"), std::string::npos);
        // qpdf's JSON marks decoded text strings with a "u:" prefix. This checks the outline
        // title, the note's contents and its title.
        const TRun json = Qpdf({user, "--json", file});
        for (const char* text : {"\"u:Slide one \"", "\"u:Speaker note\\n\"", "\"u:Notes\""})
            EXPECT_NE(json.output.find(text), std::string::npos) << text;
        const std::string plain = (folder_ / "plain.pdf").string();
        // An ASSERT is used here because the lines that follow read plain.pdf, which exists only
        // if the decryption succeeded.
        ASSERT_EQ(Qpdf({user, "--decrypt", "--stream-data=uncompress", file, plain}).exitCode, 0);
        std::ifstream in(plain, std::ios::binary);
        const std::string decrypted((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The decrypted, uncompressed content stream must keep its mixed "\n" and "\r\n" line ends
        // exactly, which proves the stream data round-trips.
        EXPECT_NE(decrypted.find("stream\nq 1.0000 0 0 1.0000 0 0 cm\r\n"), std::string::npos);
    }
}

// Without encryption the trailer has neither /ID nor /Encrypt, and the title is written as the
// plain hex that StrToHex produces.
TEST_F(EngineEncryption, UnprotectedDocumentHasNoIdentifierAndPlainStrings) {
    WriteDocument(TvePDFEncryptionSettings{});
    const std::string bytes = Bytes();
    EXPECT_EQ(bytes.find("/ID"), std::string::npos);
    EXPECT_EQ(bytes.find("/Encrypt"), std::string::npos);
    EXPECT_NE(bytes.find("/Title <" + StrToHex(Utf16BeWithMark(Title)) + ">"), std::string::npos);
    const TRun check = Qpdf({"--check", File().string()});
    EXPECT_EQ(check.exitCode, 0) << check.output;
    EXPECT_NE(check.output.find("File is not encrypted"), std::string::npos);
}

// The user permissions are left at their default, and the owner password is always "owner".
TvePDFEncryptionSettings Protected(L level, const std::string& userPassword) {
    TvePDFEncryptionSettings settings;
    settings.Enabled = true;
    settings.Level = level;
    settings.UserPassword = userPassword;
    settings.OwnerPassword = "owner";
    return settings;
}

// Page "7" selects no page that exists, so no page content is written. The note must still be
// encrypted and must still decrypt.
TEST_F(EngineEncryption, NotesAreEncryptedEvenWhenNoPageIsOutput) {
    WriteDocument(Protected(L::el128bit, "reader"), "7");  // the document has one page
    EXPECT_EQ(Bytes().find(StrToHex(Utf16BeWithMark(u"Speaker note\n"))), std::string::npos) << "note left plain";
    const TRun json = Qpdf({"--password=reader", "--json", File().string()});
    EXPECT_EQ(json.exitCode, 0) << json.output;
    EXPECT_NE(json.output.find("\"u:Speaker note\\n\""), std::string::npos) << json.output;
}

TEST_F(EngineEncryption, IdentifierComesFromTheDocumentsNameNotFromWhereTheBytesGo) {
    // Bytes go to a hidden working file while the document keeps the name "deck.pdf"; the
    // identifier must follow that name.
    const fs::path working = folder_ / ".deck.pdf.part-1234-1";
    const TvePDFEncryptionSettings settings = Protected(L::el128bit, "reader");
    const std::string name = WriteDocument(settings, "", working.string());
    EXPECT_EQ(name, (folder_ / "deckpdf").string());
    // Nothing is written under the document's own name when OutputPath is set.
    EXPECT_FALSE(fs::exists(File()));
    const std::string id = BytesToHex(TvePDFEncryption(name, CreationDate, settings).GetFileID());
    EXPECT_NE(Bytes(working).find("/ID [<" + id + "><" + id + ">]"), std::string::npos);
}

// Readers hash a typed password in its 8-bit encoding (for Western letters
// the bytes of code page 1252), so a document protected with those bytes
// opens with them as raw bytes, and with the typed text in qpdf's usual mode.
TEST_F(EngineEncryption, CodePagePasswordOpensAsItsBytesAndAsTypedText) {
    const std::string codePageBytes = "p\xE4ssw\xF6rd";
    for (L level : {L::el40bit, L::el128bit}) {
        SCOPED_TRACE(level == L::el40bit ? "40 bit" : "128 bit");
        WriteDocument(Protected(level, codePageBytes));
        const std::string file = File().string();
        // In bytes mode qpdf hashes the argument exactly as given. Here it is the single-byte 0xE4
        // and 0xF6 form, which must open the file.
        const TRun bytes = Qpdf({"--suppress-password-recovery", "--password-mode=bytes",
                                 "--password=" + codePageBytes, "--check", file});
        EXPECT_EQ(bytes.exitCode, 0) << bytes.output;
        // The UTF-8 form encodes ä and ö as two bytes each, so it hashes differently and must be
        // refused.
        const TRun utf8Bytes = Qpdf({"--suppress-password-recovery", "--password-mode=bytes",
                                     "--password=p\u00e4ssw\u00f6rd", "--check", file});
        EXPECT_NE(utf8Bytes.exitCode, 0) << "the UTF-8 bytes must not open it";
        // In its default mode, qpdf turns the typed UTF-8 into the 8-bit bytes itself, so the
        // typed text opens the file.
        const TRun typed = Qpdf({"--password=p\u00e4ssw\u00f6rd", "--check", file});
        EXPECT_EQ(typed.exitCode, 0) << typed.output;
    }
}

}  // namespace
}  // namespace slidemint
