// SPDX-License-Identifier: GPL-2.0-or-later
// Interrupting the slidemint command, and its folder watch.
#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>
#include <thread>

#include "command_fixture.hpp"

namespace slidemint::testing {
namespace {

using InterruptedCommand = SlidemintCommandTest;

TEST_F(InterruptedCommand, SigintEndsTheRunAndItsOfficeProcess) {
    const pid_t slidemint = Start("convert -o " + ShellQuote(Pdf("out")) + " " + LongDeck());
    ASSERT_TRUE(WaitForOutput(LongDeckProgress(3), std::chrono::seconds(120)));
    ::kill(slidemint, SIGINT);
    EXPECT_EQ(Wait(slidemint), 128 + SIGINT);
    // Nothing half-written is left in the output folder: either no file or a valid one.
    for (const auto& entry : fs::directory_iterator(root / "out")) {
        EXPECT_EQ(entry.path().filename(), "slidemint-long.pdf");
        EXPECT_TRUE(Contains(pdf_tools::QpdfCheck(entry.path()).output,
                             "No syntax or stream encoding errors"));
    }
}

TEST_F(InterruptedCommand, WatchConvertsANewDeckUntilSigterm) {
    fs::create_directories(root / "in");
    const pid_t slidemint = Start("watch -o " + ShellQuote(Pdf("out")) + " " + ShellQuote(Pdf("in")));
    ASSERT_TRUE(WaitForOutput("Watching ", std::chrono::seconds(20)));
    fs::copy_file(decks / "SampleShow.ppt", root / "in" / "SampleShow.ppt");
    fs::copy_file(decks / "SampleShow.ppt", root / "in" / "ignored.ppt.txt");
    EXPECT_TRUE(WaitForOutput("Export Complete : " + Pdf("out/SampleShow.pdf"), std::chrono::seconds(120)));
    ::kill(slidemint, SIGTERM);
    EXPECT_EQ(Wait(slidemint), 0);
    EXPECT_TRUE(Contains(pdf_tools::ReadPdfInfo(Pdf("out/SampleShow.pdf")).raw, "Pages:           2"));
    EXPECT_FALSE(fs::exists(Pdf("out/ignored.pdf")));
}

TEST_F(InterruptedCommand, ASignalMidDeckLeavesNoPdfAndSaysInterrupted) {
    for (const int signal : {SIGINT, SIGTERM}) {
        const pid_t slidemint = Start("convert -o " + Quoted(Pdf("out")) + " " + LongDeck());
        ASSERT_TRUE(WaitForOutput(LongDeckProgress(3), std::chrono::seconds(120)));
        // The PDF being written is not visible in the output folder.
        EXPECT_EQ(Listing("out"), std::vector<std::string>{});
        ::kill(slidemint, signal);
        EXPECT_EQ(Wait(slidemint), 128 + signal);
        EXPECT_EQ(ReadFile(Pdf("stderr.txt")), (decks / test_support::kLongDeck).string() + ": interrupted\n");
        EXPECT_EQ(Listing("out"), std::vector<std::string>{});
        EXPECT_EQ(Listing("tmp"), std::vector<std::string>{});
        EXPECT_EQ(OfficeProcessesLeft(), "");
    }
}

TEST_F(InterruptedCommand, AKilledRunLeavesNothingVisibleAndTheNextRunTidiesUp) {
    const pid_t slidemint = Start("convert -o " + Quoted(Pdf("out")) + " " + LongDeck());
    ASSERT_TRUE(WaitForOutput(LongDeckProgress(3), std::chrono::seconds(120)));
    ::kill(slidemint, SIGKILL);
    EXPECT_EQ(Wait(slidemint), 128 + SIGKILL);
    EXPECT_EQ(Listing("out"), std::vector<std::string>{});
    // Its office ends with it; the work and profile folders stay until the next run.
    for (int tries = 0; !OfficeProcessesLeft().empty() && tries < 100; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(OfficeProcessesLeft(), "");
    const CommandResult next = Slidemint("convert -o " + Quoted(Pdf("out")) + " " + Deck("SampleShow.ppt"));
    EXPECT_EQ(next.exitCode, 0) << next.err;
    EXPECT_EQ(Listing("out"), std::vector<std::string>{"SampleShow.pdf"});
    EXPECT_EQ(Listing("tmp"), std::vector<std::string>{});
}

// Stopped during a deck, the watch gives it the time limit of an office call
// to finish. Whether it can is made certain: the test holds the office while
// the signal arrives, then lets it go on at once (the deck finishes) or only
// once the time is up, with slidemint itself held meanwhile (the deck is cut).
TEST_F(InterruptedCommand, WatchStoppedDuringADeckFinishesItInTimeOrRemovesIt) {
    struct Case {
        int timeout;  // also the time the deck in hand gets to finish
        bool finishes;
    };
    const std::string deck = test_support::kLongDeck;
    const std::string pdf = fs::path(deck).replace_extension(".pdf").string();
    for (const Case& c : {Case{300, true}, Case{8, false}}) {
        SCOPED_TRACE(c.finishes ? "finishes" : "cut");
        fs::remove_all(root / "in");
        fs::remove_all(root / "out");
        fs::create_directories(root / "in");
        const pid_t slidemint = Start("watch --timeout " + std::to_string(c.timeout) + " -o " + Quoted(Pdf("out")) +
                                      " " + Quoted(Pdf("in")));
        ASSERT_TRUE(WaitForOutput("Watching ", std::chrono::seconds(20)));
        fs::copy_file(decks / deck, root / "in" / deck);
        ASSERT_TRUE(WaitForOutput(LongDeckProgress(2), std::chrono::seconds(120)))
            << ReadFile(Pdf("stdout.txt")) << ReadFile(Pdf("stderr.txt"));
        SignalOffices(SIGSTOP);
        ::kill(slidemint, SIGINT);
        ASSERT_TRUE(WaitUntilSignalTaken(slidemint, SIGINT));
        if (!c.finishes) {
            // Held past the time limit; on going on it finds the time up.
            std::this_thread::sleep_for(std::chrono::seconds(1));
            ::kill(slidemint, SIGSTOP);
            std::this_thread::sleep_for(std::chrono::seconds(c.timeout + 1));
            ::kill(slidemint, SIGCONT);
        }
        SignalOffices(SIGCONT);
        EXPECT_EQ(Wait(slidemint), c.finishes ? 0 : 1);
        const std::string line = c.finishes ? "slidemint: stopped after finishing " + Pdf("in/") + deck + "\n"
                                            : Pdf("in/") + deck + ": interrupted\n";
        EXPECT_EQ(ReadFile(Pdf("stderr.txt")), line);
        EXPECT_EQ(Listing("out"), c.finishes ? std::vector<std::string>{pdf} : std::vector<std::string>{});
        if (c.finishes) {
            EXPECT_EQ(pdf_tools::ReadPdfInfo(Pdf("out/" + pdf)).pages, test_support::kLongDeckSlides);
        }
        EXPECT_EQ(Listing("tmp"), std::vector<std::string>{});
        EXPECT_EQ(OfficeProcessesLeft(), "");
    }
}

TEST_F(InterruptedCommand, WatchConvertsADeckWrittenSlowlyOnceItIsComplete) {
    fs::create_directories(root / "in");
    const pid_t slidemint = Start("watch -o " + Quoted(Pdf("out")) + " " + Quoted(Pdf("in")));
    ASSERT_TRUE(WaitForOutput("Watching ", std::chrono::seconds(20)));
    // Eight pieces, a second apart, each appended by a writer of its own.
    const std::string deck = ReadFile(decks / "SampleShow.ppt");
    const std::size_t piece = deck.size() / 8 + 1;
    for (std::size_t at = 0; at < deck.size(); at += piece) {
        std::ofstream(root / "in/SampleShow.ppt", std::ios::binary | std::ios::app) << deck.substr(at, piece);
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    EXPECT_TRUE(WaitForOutput("Export Complete : " + Pdf("out/SampleShow.pdf"), std::chrono::seconds(120)));
    ::kill(slidemint, SIGTERM);
    EXPECT_EQ(Wait(slidemint), 0);
    EXPECT_TRUE(Contains(PdfInfo(Pdf("out/SampleShow.pdf")), "Pages:           2"));
    EXPECT_EQ(Listing("out"), std::vector<std::string>{"SampleShow.pdf"});
}

}  // namespace
}  // namespace slidemint::testing
