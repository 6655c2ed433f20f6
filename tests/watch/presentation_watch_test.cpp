// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/watch/presentation_watch.hpp"

namespace slidemint {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Each test gets its own in and outside folders under a temp folder named by the process id;
// outside lets a file be finished before it is moved in.
class PresentationWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        base_ = fs::temp_directory_path() / ("slidemint-watch-" + std::to_string(::getpid()));
        fs::remove_all(base_);
        fs::create_directories(base_ / "in");
        fs::create_directories(base_ / "outside");
        // A 300ms steady time keeps the tests short; the waits below are chosen as multiples of
        // it.
        watch_.SetSteadyFor(300ms);
        // Stop messages are collected so tests can count them and search their text.
        watch_.OnStopped = [this](const std::string& message) { stopMessages_.push_back(message); };
    }
    void TearDown() override {
        watch_.Stop();
        fs::remove_all(base_);
    }

    // Records only the file name of each reported path, so expectations need not carry the temp
    // folder.
    bool start() {
        return watch_.Start((base_ / "in").string(), [this](const std::string& path) {
            found_.push_back(fs::path(path).filename().string());
        });
    }
    // Runs the watch until done() or a few seconds have passed.
    void pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
        // Pumps in 20ms slices; running out of time is not a failure, the checks after it are.
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < end) watch_.RunPending(20ms);
    }
    void pumpFor(std::chrono::milliseconds time) {
        // Pumps for the whole time, to show that nothing further is reported.
        pumpUntil([] { return false; }, time);
    }
    fs::path in(const char* name) const { return base_ / "in" / name; }
    static void writeFile(const fs::path& path, std::size_t bytes) {
        std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
    }
    // Report order is up to the watch, so names are sorted first; uppercase sorts before
    // lowercase, so THREE.PPT comes first.
    std::vector<std::string> sortedFound() const {
        auto names = found_;
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path base_;
    TPresentationWatch watch_;
    std::vector<std::string> found_;
    std::vector<std::string> stopMessages_;
};

TEST_F(PresentationWatchTest, ThreeFilesAtOnceAreEachReportedOnce) {
    ASSERT_TRUE(start());
    // Only the three .ppt names count; .txt, a trailing .bak and the .potx template are not
    // reported.
    for (const char* name : {"one.ppt", "two.ppt", "THREE.PPT", "notes.txt", "deck.ppt.bak", "deck.potx"})
        writeFile(in(name), 1000);
    pumpUntil([&] { return found_.size() >= 3; });
    pumpFor(1500ms);  // nothing more may come, also after the steady time
    EXPECT_EQ(sortedFound(), (std::vector<std::string>{"THREE.PPT", "one.ppt", "two.ppt"}));
    // Folder() gives back the watched path with a trailing slash added.
    EXPECT_EQ(watch_.Folder(), (base_ / "in").string() + "/");
}

TEST_F(PresentationWatchTest, EveryPresentationFormatIsReportedWhateverItsCase) {
    ASSERT_TRUE(start());
    const std::vector<std::string> presentations = {"a.ppt", "b.PPS", "c.pptx", "d.PpSx", "e.pptm", "f.ODP"};
    for (const std::string& name : presentations) writeFile(base_ / "in" / name, 1000);
    // A file named just pptx has no extension and is not reported, nor are other office or Keynote
    // types.
    for (const char* name : {"g.odt", "h.key", "pptx"}) writeFile(in(name), 1000);
    pumpUntil([&] { return found_.size() >= presentations.size(); });
    pumpFor(1000ms);
    // The presentations list is already in sorted order, so it compares directly with the sorted
    // reports.
    EXPECT_EQ(sortedFound(), presentations);
}

TEST_F(PresentationWatchTest, AFileBeingWrittenIsReportedWhenClosed) {
    ASSERT_TRUE(start());
    {
        std::ofstream growing(in("slow.ppt"), std::ios::binary);
        growing << std::string(4096, 'a') << std::flush;
        pumpFor(900ms);  // well past the steady time while still open
        EXPECT_TRUE(found_.empty());
        growing << std::string(4096, 'b') << std::flush;
        // A further write while still open releases nothing either.
        pumpFor(300ms);
        EXPECT_TRUE(found_.empty());
    }
    // Closing the stream at the end of the block is what lets the file be reported.
    pumpUntil([&] { return !found_.empty(); });
    EXPECT_EQ(found_, std::vector<std::string>{"slow.ppt"});
    // It was reported only once both writes were in: 4096 + 4096 = 8192 bytes.
    EXPECT_EQ(fs::file_size(in("slow.ppt")), 8192U);
}

TEST_F(PresentationWatchTest, AFileMovedInIsReportedOnceItsSizeIsSteady) {
    writeFile(base_ / "outside" / "moved.ppt", 500);
    ASSERT_TRUE(start());
    // rename brings the file in whole with no writing seen, so only the 300ms steady wait applies
    // and nothing is reported at 150ms.
    fs::rename(base_ / "outside" / "moved.ppt", in("moved.ppt"));
    pumpFor(150ms);
    EXPECT_TRUE(found_.empty());
    pumpUntil([&] { return !found_.empty(); });
    EXPECT_EQ(found_, std::vector<std::string>{"moved.ppt"});
}

TEST_F(PresentationWatchTest, AFailedFileIsReportedAgainOnlyWhenItChanges) {
    ASSERT_TRUE(start());
    const auto append = [&](const char* name) {
        std::ofstream(in(name), std::ios::binary | std::ios::app) << std::string(1000, 'p');
    };
    append("copied.ppt");  // the first of several pieces, each by a writer of its own
    append("broken.ppt");
    // Each append opens, writes and closes, so both files are complete and reported.
    pumpUntil([&] { return found_.size() == 2; });
    EXPECT_EQ(sortedFound(), (std::vector<std::string>{"broken.ppt", "copied.ppt"}));
    // Both failed; only the one whose writer goes on is tried again, once per change.
    watch_.RetryWhenChanged(in("copied.ppt").string());
    watch_.RetryWhenChanged(in("broken.ppt").string());
    found_.clear();
    pumpFor(500ms);
    EXPECT_TRUE(found_.empty());
    append("copied.ppt");
    pumpUntil([&] { return !found_.empty(); });
    pumpFor(300ms);
    EXPECT_EQ(found_, std::vector<std::string>{"copied.ppt"});
    // Not failed this time: a further change is not reported.
    found_.clear();
    // The last report was not followed by RetryWhenChanged, so this change must stay unreported.
    append("copied.ppt");
    pumpFor(800ms);
    EXPECT_TRUE(found_.empty());
}

TEST_F(PresentationWatchTest, FilesPresentAtStartAreNotReported) {
    writeFile(in("old.ppt"), 10);
    ASSERT_TRUE(start());
    // Rewriting a file present at Start is a change, not a new file, so it stays unreported past
    // the steady time.
    writeFile(in("old.ppt"), 20);  // changed, not new
    pumpFor(700ms);
    EXPECT_TRUE(found_.empty());
}

TEST_F(PresentationWatchTest, AMissingOrVanishedFolderStopsTheWatchWithAMessage) {
    // A missing folder makes Start fail and sends exactly one stop message naming the folder.
    EXPECT_FALSE(watch_.Start((base_ / "nowhere").string(), [](const std::string&) {}));
    ASSERT_EQ(stopMessages_.size(), 1U);
    EXPECT_NE(stopMessages_[0].find("nowhere"), std::string::npos);

    ASSERT_TRUE(start());
    // Removing the watched folder ends the watch while pumping, with a second message that says it
    // stopped.
    fs::remove_all(base_ / "in");
    pumpUntil([&] { return !watch_.Watching(); });
    EXPECT_FALSE(watch_.Watching());
    ASSERT_EQ(stopMessages_.size(), 2U);
    EXPECT_NE(stopMessages_[1].find("stopped"), std::string::npos);
    // A folder made again at the same path is not picked up again, so its new file is not
    // reported.
    fs::create_directories(base_ / "in");
    writeFile(in("late.ppt"), 10);
    pumpFor(500ms);
    EXPECT_TRUE(found_.empty());
}

TEST(IsWatchedPresentationTest, PresentationsInAnyCase) {
    // Only the file name's last extension counts: x.y.ppt is a presentation, while a folder named
    // a.ppt does not make readme one.
    EXPECT_TRUE(IsWatchedPresentation("/a/New.PPT"));
    EXPECT_TRUE(IsWatchedPresentation("/a/x.y.ppt"));
    EXPECT_TRUE(IsWatchedPresentation("/a/New.pps"));
    EXPECT_TRUE(IsWatchedPresentation("/a/New.pptx"));
    EXPECT_FALSE(IsWatchedPresentation("/a/New.potx"));
    EXPECT_FALSE(IsWatchedPresentation("/a.ppt/readme"));
}

}  // namespace
}  // namespace slidemint
