// SPDX-License-Identifier: GPL-2.0-or-later
// Files the command line cannot convert: one line each, naming the file and
// the cause, and nothing left in the output or temporary folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "app/cli/cli_arguments.hpp"
#include "command_fixture.hpp"

namespace slidemint::testing {
namespace {

using FailureLines = SlidemintCommandTest;

// Runs the program without the power to read files whatever their
// permissions, when the tests run as root.
std::string WithoutReadOverride() {
    return ::geteuid() == 0 ? "setpriv --inh-caps=-dac_override,-dac_read_search "
                              "--bounding-set=-dac_override,-dac_read_search"
                            : "";
}

// Runs the program with folder mounted read-only; empty when this machine
// does not allow it.
std::string WithReadOnly(const std::string& folder) {
    if (std::system("unshare -m true 2>/dev/null") != 0) return "";
    return "unshare -m sh -c " + Quoted("mount --bind -o ro " + Quoted(folder) + " " + Quoted(folder) +
                                        " && exec \"$0\" \"$@\"");
}

TEST_F(FailureLines, EachBadFileGivesOneLineAndLeavesNothing) {
    fs::create_directories(root / "in/d.ppt");
    fs::create_directories(root / "readonly");
    std::ofstream(root / "in/zero.ppt").close();
    std::ofstream(root / "in/text.ppt") << "these are not the slides you are looking for\n";
    fs::copy_file(decks / "SampleShow.ppt", root / "in/locked.ppt");
    fs::permissions(root / "in/locked.ppt", fs::perms::none);
    struct Case {
        std::string input, wrapper, output, line;
    };
    const std::string sample = (decks / "SampleShow.ppt").string();
    const Case cases[] = {
        {Pdf("in/zero.ppt"), "", "out", Pdf("in/zero.ppt") + ": cannot open the presentation: empty file"},
        {Pdf("in/text.ppt"), "", "out", Pdf("in/text.ppt") + ": cannot open the presentation: it is not a presentation"},
        {Pdf("in/locked.ppt"), WithoutReadOverride(), "out",
         Pdf("in/locked.ppt") + ": cannot open the presentation: permission denied"},
        {Pdf("in/d.ppt"), "", "out", Pdf("in/d.ppt") + ": a folder with no presentations in it"},
        // A folder that takes no file fails the command before the office starts.
        {sample, WithReadOnly(Pdf("readonly")), "readonly",
         "slidemint: cannot write into the output folder " + Pdf("readonly") + "/: Read-only file system"},
    };
    for (const Case& c : cases) {
        if (c.output == "readonly" && c.wrapper.empty()) {
            std::cout << "no read-only mount on this machine: that case is left out\n";
            continue;
        }
        const CommandResult result = Slidemint("convert -o " + Quoted(Pdf(c.output)) + " " + Quoted(c.input), c.wrapper);
        EXPECT_EQ(result.exitCode, 1) << c.line;
        EXPECT_EQ(result.err, c.line + "\n");
        EXPECT_FALSE(Contains(result.out, "Complete Export File")) << result.out;
        EXPECT_EQ(Listing(c.output), std::vector<std::string>{}) << c.line;
        EXPECT_EQ(Listing("tmp"), std::vector<std::string>{}) << c.line;
    }
}

TEST_F(FailureLines, TheOfficeStartHasItsOwnLimit) {
    const ParseResult help = ParseCommandLine({"convert", "--help"});
    EXPECT_TRUE(Contains(help.output, "--start-timeout SECONDS")) << help.output;
    EXPECT_TRUE(Contains(help.output, "start, in seconds (at most 86400; default: 120)")) << help.output;
    EXPECT_TRUE(Contains(help.output, "call, in seconds (at most 86400; default: 60)")) << help.output;

    // A short limit per call no longer cuts the start of the office.
    const CommandResult quick = Slidemint("convert --timeout 3 -o " + Quoted(Pdf("out")) + " " + Deck("empty.ppt"));
    EXPECT_EQ(quick.exitCode, 0) << quick.err;
    EXPECT_EQ(Listing("out"), std::vector<std::string>{"empty.pdf"});
    EXPECT_TRUE(Contains(quick.out, "Complete Export File " + Pdf("out/empty.pdf")));

    // The start's own limit is the one that bounds it.
    const CommandResult cut = Slidemint("convert --start-timeout 0.001 -o " + Quoted(Pdf("cut")) + " " + Deck("empty.ppt"));
    EXPECT_EQ(cut.exitCode, 1);
    EXPECT_EQ(cut.err, (decks / "empty.ppt").string() +
                           ": Cannot Open Powerpoint Application: cannot start the office suite: the office "
                           "accepted no connection within 1 ms\n");
    EXPECT_EQ(Listing("cut"), std::vector<std::string>{});
    EXPECT_EQ(Listing("tmp"), std::vector<std::string>{});
}

}  // namespace
}  // namespace slidemint::testing
