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

// A system folder: as root (which may write anywhere) the command runs as
// the user nobody, who may not.
std::string AsAUser() { return ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : ""; }

class UnwritableOutputFolder : public ::testing::Test {
protected:
    void SetUp() override {
        scratch = fs::temp_directory_path() / ("slidemint-output-folder-" + std::to_string(::getpid()));
        fs::create_directories(scratch / "in");
        fs::create_directories(scratch / "tmp");
        std::ofstream(scratch / "in" / "talk.ppt") << "not looked at";
        for (const fs::path& each : {scratch, scratch / "in", scratch / "tmp"})
            fs::permissions(each, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
    }
    void TearDown() override { fs::remove_all(scratch); }

    test_support::CommandResult Slidemint(const std::string& args) const {
        return test_support::RunCommand("TMPDIR=" + ShellQuote((scratch / "tmp").string()) + " " + AsAUser() +
                                        SLIDEMINT_BINARY + " " + args);
    }

    fs::path scratch;
};

TEST_F(UnwritableOutputFolder, FailsBeforeTheOfficeStarts) {
    const std::string in = ShellQuote((scratch / "in").string());
    for (const std::string& args : {"convert -o /usr/share " + ShellQuote((scratch / "in/talk.ppt").string()),
                                    "watch -o /usr/share " + in}) {
        const auto result = Slidemint(args);
        EXPECT_EQ(result.exitCode, 1) << args << "\n" << result.output;
        EXPECT_TRUE(Contains(result.output, "slidemint: cannot write into the output folder /usr/share/: "))
            << args << "\n" << result.output;
        EXPECT_FALSE(Contains(result.output, "Files ")) << "a conversion began: " << result.output;
        EXPECT_FALSE(Contains(result.output, "Watching")) << "the watch began: " << result.output;
        EXPECT_TRUE(fs::is_empty(scratch / "tmp")) << "no office process was started";
    }
}

}  // namespace
}  // namespace slidemint
