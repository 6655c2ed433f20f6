// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

#include "app/conversion/export_run.hpp"
#include "app/watch/presentation_watch.hpp"
#include "tests/support/pdf_tools.hpp"
#include "tests/support/test_decks.hpp"

namespace slidemint {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Counts conversions per input path and keeps the last failure cause per input, so a deck
// converted twice shows as 2 rather than as an extra entry; status lines are ignored.
class CountingObserver : public ExportObserver {
public:
    void ShowStatus(const std::string&) override {}
    void FileConverted(const std::string& input, const std::string&) override { ++converted[input]; }
    void FileFailed(const std::string& input, const std::string& cause) override { failed[input] = cause; }
    std::map<std::string, int> converted;
    std::map<std::string, std::string> failed;
};

// A watched folder whose new presentations go straight into an export run,
// converted on the thread that runs the watch.
class WatchConversionTest : public ::testing::Test {
protected:
    // Skips without soffice; otherwise builds a folder named by the process id under temp, so runs
    // in parallel processes do not share it, and starts the watch on its in folder.
    void SetUp() override {
        if (!pdf_tools::ToolAvailable("soffice")) GTEST_SKIP() << "needs soffice";
        decks_ = test_support::TestDeckFolder();
        base_ = fs::temp_directory_path() / ("slidemint-watch-conv-" + std::to_string(::getpid()));
        fs::remove_all(base_);
        fs::create_directories(base_ / "in");
        run_.SetExportFolder((base_ / "out").string() + "/");
        // Each reported path joins the list and starts a run only when none is busy; a path found
        // during a run is only listed, and the tests still expect it converted.
        ASSERT_TRUE(watch_.Start((base_ / "in").string(), [this](const std::string& path) {
            list_.Add(path);
            if (!run_.ExportBusy()) run_.ExportAll();
        }));
    }
    void TearDown() override {
        watch_.Stop();
        if (!base_.empty()) fs::remove_all(base_);
    }
    // Runs the watch's pending work in 50ms slices on this thread, which is also where conversions
    // run, until done() holds or the limit passes; a timeout is not itself a failure, the
    // expectations after it report it.
    void pumpUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < end) watch_.RunPending(50ms);
    }
    fs::path in(const std::string& name) const { return base_ / "in" / name; }
    fs::path out(const std::string& name) const { return base_ / "out" / name; }

    // run_ comes after list_ and observer_ so both are constructed before the run that is given
    // them.
    fs::path decks_, base_;
    TPresentationWatch watch_;
    MemoryFileList list_;
    CountingObserver observer_;
    ExportRun run_{list_, observer_};
};

TEST_F(WatchConversionTest, ThreeDecksCopiedAtOnceGiveThreePdfsEachConvertedOnce) {
    const std::pair<const char*, int> decks[] = {{"SampleShow.ppt", 2}, {"empty.ppt", 1}, {"bullets.ppt", 2}};
    for (const auto& [deck, pages] : decks) fs::copy_file(decks_ / deck, in(deck));
    // The limit is generous because each deck goes through the office; a failure counts toward the
    // three so a broken deck does not wait out the limit.
    pumpUntil([&] { return observer_.converted.size() + observer_.failed.size() >= 3; }, 300s);
    pumpUntil([] { return false; }, 2s);  // nothing more may come
    EXPECT_TRUE(observer_.failed.empty());
    ASSERT_EQ(observer_.converted.size(), 3U);
    for (const auto& [deck, pages] : decks) {
        // converted is keyed by the full input path as the watch reported it, so the key is built
        // with in(deck).
        EXPECT_EQ(observer_.converted[in(deck).string()], 1) << deck;
        // The PDF is named after the deck's stem: SampleShow.ppt gives out/SampleShow.pdf,
        // expected to hold 2 pages.
        EXPECT_EQ(pdf_tools::ReadPdfInfo(out(fs::path(deck).stem().string() + ".pdf")).pages, pages) << deck;
    }
    // Every path the watch added has been taken off the list by a run.
    EXPECT_TRUE(list_.Paths().empty());
}

TEST_F(WatchConversionTest, ADeckStillBeingWrittenIsConvertedOnlyWhenComplete) {
    std::stringstream whole;
    // The whole deck is read into memory so it can be written in two halves.
    whole << std::ifstream(decks_ / "SampleShow.ppt", std::ios::binary).rdbuf();
    const std::string bytes = whole.str();
    {
        std::ofstream writing(in("Growing.ppt"), std::ios::binary);
        writing.write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2)).flush();
        pumpUntil([] { return false; }, 2s);  // longer than a steady second, still open
        EXPECT_TRUE(list_.Paths().empty());
        EXPECT_TRUE(observer_.converted.empty() && observer_.failed.empty());
        // The second half goes in right before the stream closes at the end of this block, so the
        // file is only complete once closed.
        writing.write(bytes.data() + bytes.size() / 2, static_cast<std::streamsize>(bytes.size() - bytes.size() / 2));
    }
    pumpUntil([&] { return !observer_.converted.empty() || !observer_.failed.empty(); }, 180s);
    EXPECT_TRUE(observer_.failed.empty());
    EXPECT_EQ(observer_.converted[in("Growing.ppt").string()], 1);
    // The converted file is the whole SampleShow deck, hence its 2 pages.
    EXPECT_EQ(pdf_tools::ReadPdfInfo(out("Growing.pdf")).pages, 2);
}

}  // namespace
}  // namespace slidemint
