// SPDX-License-Identifier: GPL-2.0-or-later
// Protected files read back by qpdf: structure, passwords, permissions and
// the decrypted strings and streams.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/security/mini_encrypted_pdf.hpp"
#include "tests/support/file_contents.hpp"
#include "tests/support/pdf_tools.hpp"

namespace slidemint {
namespace {

namespace fs = std::filesystem;
using P = TveUserPermissionsType;
using L = TvePDFEncryptionLevel;

using TRun = pdf_tools::CommandResult;

// Passwords are handed over as raw bytes, as the file's key was made.
TRun Qpdf(const std::vector<std::string>& arguments) {
    // Inserts --password-mode=bytes directly before each --password= argument. qpdf then uses high
    // bytes such as \xE4 as they are instead of converting the text. All other arguments keep
    // their order.
    std::vector<std::string> withMode;
    for (const auto& argument : arguments) {
        if (argument.starts_with("--password=")) withMode.push_back("--password-mode=bytes");
        withMode.push_back(argument);
    }
    return pdf_tools::Qpdf(withMode);
}

using test_support::ReadFile;

struct TQpdfCase {
    const char* label;
    L level;
    const char* userPassword;
    const char* ownerPassword;
    TveUserPermissions permissions;
    // Each entry has to appear as a whole line, because a newline is appended before searching.
    std::vector<std::string> expectedLines;  // in qpdf --show-encryption
};

// Owner password only: -3904 + 4 (print) + 2048 (high-resolution print) + 256 (form fill) = -1596.
// In the last case high-resolution print without print adds nothing, so P equals None at -3904.
// That case's user password is 35 bytes, past the 32 bytes the standard security handler keeps.
const TQpdfCase QpdfCases[] = {
    {"converter settings", L::el128bit, "reader", "owner", {P::AllowCopy},
     {"R = 3", "P = -3888", "extract for any purpose: allowed", "print low resolution: not allowed",
      "modify anything: not allowed"}},
    {"user password only, 40 bit", L::el40bit, "reader", "", TveUserPermissions::All(),
     {"R = 2", "P = -4", "print high resolution: allowed", "modify anything: allowed"}},
    {"owner password only", L::el128bit, "", "boss",
     {P::AllowPrint, P::AllowHighResPrint, P::AllowFormFill},
     {"R = 3", "P = -1596", "print high resolution: allowed", "modify forms: allowed",
      "extract for any purpose: not allowed"}},
    {"both empty, 40 bit", L::el40bit, "", "", TveUserPermissions::None(),
     {"R = 2", "P = -64", "print low resolution: not allowed", "extract for any purpose: not allowed"}},
    {"long passwords with high bytes", L::el128bit, "p\xE4ss\xFCw\xF6rd-0123456789-0123456789-xyz",
     "\xA7\xFF\x80-owner", {P::AllowHighResPrint}, {"R = 3", "P = -3904", "print high resolution: not allowed"}},
};

class QpdfCheck : public ::testing::Test {
protected:
    void SetUp() override {
        // Skips the whole fixture when qpdf is not installed. The folder name includes the process
        // id, so concurrent runs use different folders.
        SLIDEMINT_SKIP_UNLESS_TOOL("qpdf");
        folder_ = fs::temp_directory_path() / ("slidemint-security-" + std::to_string(getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override {
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    fs::path Write(const TQpdfCase& c) {
        TvePDFEncryptionSettings settings;
        settings.Enabled = true;
        settings.Level = c.level;
        settings.UserPassword = c.userPassword;
        settings.OwnerPassword = c.ownerPassword;
        settings.UserPermissions = c.permissions;
        // Every case writes to the same protected.pdf, replacing the previous case's file.
        const fs::path path = folder_ / "protected.pdf";
        // The temporary stream is flushed and closed at the end of this statement, before qpdf
        // reads the file.
        std::ofstream(path, std::ios::binary) << testing::MiniEncryptedPdf(settings);
        return path;
    }

    fs::path folder_;
};

TEST_F(QpdfCheck, ProtectedFilesOpenWithTheirPasswordsAndDecrypt) {
    for (const auto& c : QpdfCases) {
        SCOPED_TRACE(c.label);
        const std::string file = Write(c).string();
        // An empty user password is still passed, as "--password=" with nothing after it.
        const std::string user = "--password=" + std::string(c.userPassword);

        const TRun check = Qpdf({"--check", user, file});
        EXPECT_EQ(check.exitCode, 0) << check.output;
        EXPECT_NE(check.output.find("No syntax or stream encoding errors"), std::string::npos) << check.output;

        const TRun shown = Qpdf({"--show-encryption", user, file});
        EXPECT_EQ(shown.exitCode, 0) << shown.output;
        for (const auto& line : c.expectedLines)
            EXPECT_NE(shown.output.find(line + "\n"), std::string::npos) << line << "\n" << shown.output;

        // When the owner password is empty, the user password is expected to open the file as
        // owner. In the both-empty case that means passing an empty password.
        const std::string owner = *c.ownerPassword ? c.ownerPassword : c.userPassword;
        const TRun asOwner = Qpdf({"--show-encryption", "--password=" + owner, file});
        EXPECT_NE(asOwner.output.find("Supplied password is owner password"), std::string::npos)
            << asOwner.output;

        const std::string plain = (folder_ / "plain.pdf").string();
        // Decompressing the streams lets the content text be found as plain bytes in the output
        // file.
        const TRun decrypt = Qpdf({user, "--decrypt", "--stream-data=uncompress", file, plain});
        ASSERT_EQ(decrypt.exitCode, 0) << decrypt.output;
        const std::string decrypted = ReadFile(plain);
        EXPECT_NE(decrypted.find(testing::MiniPdfContent), std::string::npos);
        EXPECT_NE(decrypted.find(testing::MiniPdfProducer), std::string::npos);
        EXPECT_NE(Qpdf({"--show-encryption", plain}).output.find("File is not encrypted"), std::string::npos);
    }
}

TEST_F(QpdfCheck, WrongPasswordIsRefused) {
    // Uses the first case, whose user and owner passwords are both different from "wrong".
    const std::string file = Write(QpdfCases[0]).string();
    const TRun run = Qpdf({"--check", "--password=wrong", file});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("invalid password"), std::string::npos) << run.output;
}

TEST_F(QpdfCheck, UnprotectedFileCarriesNoEncryption) {
    const fs::path path = folder_ / "plain.pdf";
    // Default settings leave encryption disabled.
    std::ofstream(path, std::ios::binary) << testing::MiniEncryptedPdf(TvePDFEncryptionSettings{});
    const TRun check = Qpdf({"--check", path.string()});
    EXPECT_EQ(check.exitCode, 0) << check.output;
    EXPECT_NE(check.output.find("File is not encrypted"), std::string::npos) << check.output;
    // The Producer appears as an unchanged hex string, so EncryptString leaves text as it is when
    // encryption is off.
    EXPECT_NE(ReadFile(path).find(std::string("<") + "4B6F7276656C6C61"), std::string::npos);  // "Korvella" plain
}

}  // namespace
}  // namespace slidemint
