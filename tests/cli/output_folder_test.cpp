// SPDX-License-Identifier: GPL-2.0-or-later
// An output folder that takes no PDF fails the command at once: before the
// office is started and a slide rendered, not when the first PDF is written.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/command_runner.hpp"
#include "tests/support/text_contains.hpp"

namespace slidemint {
namespace {

namespace fs = std::filesystem;
using test_support::Contains;
using test_support::ShellQuote;

class UnwritableOutputFolder : public ::testing::Test {
protected:
    void SetUp() override {
        scratch = fs::temp_directory_path() / ("slidemint-output-folder-" + std::to_string(::getpid()));
        fs::create_directories(scratch / "in");
        fs::create_directories(scratch / "tmp");
        fs::create_directories(scratch / "locked");
        std::ofstream(scratch / "in" / "talk.ppt") << "not looked at";
    }
    void TearDown() override { fs::remove_all(scratch); }

    // A folder the command may not write into: a system folder, or for root
    // (who may write there) a folder mounted read-only in a mount namespace
    // of the command's own.
    std::string Folder() const { return ::geteuid() == 0 ? (scratch / "locked").string() : "/usr/share"; }

    test_support::CommandResult Slidemint(const std::string& args) const {
        std::string command = "TMPDIR=" + ShellQuote((scratch / "tmp").string()) + " ";
        if (::geteuid() == 0) {
            const std::string folder = ShellQuote(Folder());
            command += "unshare -m sh -c " +
                       ShellQuote("mount --bind -o ro " + folder + " " + folder + " && exec \"$0\" \"$@\"") + " ";
        }
        return test_support::RunCommand(command + SLIDEMINT_BINARY + " " + args);
    }

    fs::path scratch;
};

TEST_F(UnwritableOutputFolder, FailsBeforeTheOfficeStarts) {
    const std::string out = ShellQuote(Folder());
    for (const std::string& args : {"convert -o " + out + " " + ShellQuote((scratch / "in/talk.ppt").string()),
                                    "watch -o " + out + " " + ShellQuote((scratch / "in").string())}) {
        const auto result = Slidemint(args);
        EXPECT_EQ(result.exitCode, 1) << args << "\n" << result.output;
        EXPECT_TRUE(Contains(result.output, "slidemint: cannot write into the output folder " + Folder() + "/: "))
            << args << "\n" << result.output;
        EXPECT_FALSE(Contains(result.output, "Files ")) << "a conversion began: " << result.output;
        EXPECT_FALSE(Contains(result.output, "Watching")) << "the watch began: " << result.output;
        EXPECT_TRUE(fs::is_empty(scratch / "tmp")) << "no office process was started";
    }
}

}  // namespace
}  // namespace slidemint
