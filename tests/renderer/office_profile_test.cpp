// SPDX-License-Identifier: GPL-2.0-or-later
// A fresh office profile readied so that the office starts only once.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/renderer/office_profile.hpp"

namespace slidemint {
namespace {

// The file is read in binary mode, so CR bytes and the absence of a final newline are compared
// exactly.
std::string contentsOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test gets a root named by the process id and the test name. The root is cleared before the
// test and removed after it, and it holds the program and profile folders.
class OfficeProfile : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("slidemint-profile-test-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(program());
        std::filesystem::create_directories(profile());
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    std::filesystem::path program() const { return root_ / "program"; }
    std::filesystem::path profile() const { return root_ / "profile"; }
    // The file where recordOfficeBuildInProfile writes the build id.
    std::filesystem::path record() const { return profile() / "user" / "extensions" / "buildid"; }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next call.
    void writeVersionFile(const std::string& text) const { std::ofstream(program() / "versionrc") << text; }

    std::filesystem::path root_;
};

// Only the buildid of the [Version] section counts, with any CR removed. The third case ignores
// wrong under [Other] and records right. The record holds the bare value with no newline.
TEST_F(OfficeProfile, RecordsTheBuildIdOfTheVersionSection) {
    struct Case {
        const char* versionFile;
        const char* recorded;
    };
    const Case cases[] = {
        {"[Version]\nAllLanguages=en-US\nbuildid=40(Build:2)\nVendor=x\n", "40(Build:2)"},
        {"[Version]\r\nbuildid=abc123\r\n", "abc123"},
        {"[Other]\nbuildid=wrong\n[Version]\nbuildid=right\n", "right"},
    };
    for (const Case& c : cases) {
        // Each case overwrites both versionrc and the record.
        writeVersionFile(c.versionFile);
        EXPECT_TRUE(recordOfficeBuildInProfile(program(), profile())) << c.versionFile;
        EXPECT_EQ(contentsOf(record()), c.recorded) << c.versionFile;
    }
}

// The result is false when the file is missing, when [Version] has no buildid, when buildid
// appears only in another section, or when its value is empty. None of these cases creates the
// record.
TEST_F(OfficeProfile, WritesNothingWithoutABuildId) {
    EXPECT_FALSE(recordOfficeBuildInProfile(program(), profile())) << "no version file";
    for (const char* versionFile : {"[Version]\nVendor=x\n", "[Other]\nbuildid=1\n", "[Version]\nbuildid=\n"}) {
        writeVersionFile(versionFile);
        EXPECT_FALSE(recordOfficeBuildInProfile(program(), profile())) << versionFile;
    }
    EXPECT_FALSE(std::filesystem::exists(record()));
}

}  // namespace
}  // namespace slidemint
