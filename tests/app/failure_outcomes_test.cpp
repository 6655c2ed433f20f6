// SPDX-License-Identifier: GPL-2.0-or-later
// What a failed, interrupted or killed conversion leaves in the output folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "app/conversion/export_run.hpp"
#include "app/conversion/pdf_output_file.hpp"
#include "job_fixture.hpp"
#include "tests/support/pdf_tools.hpp"
#include "tests/support/text_contains.hpp"
#include "tests/support/file_contents.hpp"

namespace slidemint::testing {
namespace {

using test_support::Contains;

namespace fs = std::filesystem;

// Lists a folder's entry names sorted, so listings compare whatever the directory order.
// directory_iterator includes names starting with a dot, so hidden working files show up too.
std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Calls a hook when a given slide has been placed.
struct HookedObserver : RecordingObserver {
    int atSlide = 0;
    std::function<void()> hook;
    // The base records the slide first. The hook then runs when slide atSlide is reported, in the
    // middle of the deck's export.
    void ShowSlide(const Bitmap& slide, int number, int count) override {
        RecordingObserver::ShowSlide(slide, number, count);
        if (number == atSlide && hook) hook();
    }
};

class FailureOutcomesTest : public JobFixture {
protected:
    // ContinueAfterFailure is set so that a file after a failed one is still converted; the tests
    // expect other.pdf to be written.
    std::unique_ptr<ExportRun> MakeRun(MemoryFileList& list, ExportObserver& to) {
        auto run = std::make_unique<ExportRun>(list, to, Factory());
        run->SetExportFolder(Out(""));
        run->Environment = environment;
        run->ContinueAfterFailure = true;
        return run;
    }
};

TEST_F(FailureOutcomesTest, AFileFailingMidwayKeepsPagesOnlyWhenAskedAndSaysSo) {
    struct Case {
        bool keepPartial;
        bool earlierFile;
        std::string failure;
        std::vector<std::string> files;
        const char* pages;  // of deck.pdf, when it is a PDF of ours
    };
    // Deck(4, 3) fails on slide 3, after slides 1 and 2 are done. Without KeepPartial no deck.pdf
    // is left. With it, a two-page deck.pdf is kept and the failure text reports 2 of 4 slides.
    // When an older deck.pdf is present, the partial pages are dropped, the older file stays and
    // the failure text has no partial part.
    const Case cases[] = {
        {false, false, "deck.ppt: slide export failed", {"other.pdf"}, nullptr},
        {true, false, "deck.ppt: slide export failed; partial: 2 of 4 slides", {"deck.pdf", "other.pdf"},
         "Pages:           2"},
        {true, true, "deck.ppt: slide export failed", {"deck.pdf", "other.pdf"}, nullptr},
    };
    for (const Case& c : cases) {
        fs::remove_all(root / "out");
        fs::create_directories(root / "out");
        // The older file holds plain text, so it is checked by content, not as a PDF.
        if (c.earlierFile) std::ofstream(Out("deck.pdf")) << "earlier";
        decks["deck.ppt"] = Deck(4, 3);
        decks["other.ppt"] = Deck(1);
        // The observer is reset so that each case sees only its own failures and statuses.
        observer = RecordingObserver{};
        MemoryFileList list({"/d/deck.ppt", "/d/other.ppt"});
        auto run = MakeRun(list, observer);
        run->KeepPartial = c.keepPartial;
        EXPECT_EQ(run->ExportAll(), 1);
        EXPECT_EQ(observer.failures, std::vector<std::string>{c.failure});
        EXPECT_EQ(Listing(root / "out"), c.files) << c.failure;
        if (c.pages) {
            EXPECT_TRUE(Contains(pdf_tools::ReadPdfInfo(Out("deck.pdf")).raw, c.pages));
        }
        if (c.earlierFile) {
            EXPECT_EQ(test_support::ReadFile(Out("deck.pdf")), "earlier");
        }
        // The run's closing text names the file that was written, not the failed one.
        EXPECT_EQ(observer.statuses.back(), "Complete Export File " + Out("other.pdf"));
    }
}

TEST_F(FailureOutcomesTest, NoCompleteTextWhenNothingWasWritten) {
    decks["deck.ppt"] = Deck(3, 1);
    MemoryFileList list({"/d/deck.ppt"});
    // Slide 1 fails, so no page is ready and nothing may be written, not even as a partial file.
    EXPECT_EQ(MakeRun(list, observer)->ExportAll(), 1);
    for (const std::string& status : observer.statuses) EXPECT_FALSE(Contains(status, "Complete Export File")) << status;
    EXPECT_TRUE(Listing(root / "out").empty());
}

TEST_F(FailureOutcomesTest, AStopDuringADeckFinishesItInTimeOrThrowsItsPagesAway) {
    struct Case {
        const char* what;
        std::function<void(ExportRun&)> stop;
        std::vector<std::string> failures, files;
    };
    // Each stop is made when slide 2 of five is shown. An interrupt and a grace time of zero both
    // end the deck as interrupted with no PDF. An hour's grace lets the deck finish and write its
    // PDF with no failure.
    const Case cases[] = {
        {"interrupt", [](ExportRun& run) { run.Interrupt(); }, {"deck.ppt: interrupted"}, {}},
        {"grace over", [](ExportRun& run) { run.StopWithin(std::chrono::milliseconds(0)); },
         {"deck.ppt: interrupted"}, {}},
        {"grace long enough", [](ExportRun& run) { run.StopWithin(std::chrono::hours(1)); }, {}, {"deck.pdf"}},
    };
    for (const Case& c : cases) {
        fs::remove_all(root / "out");
        fs::create_directories(root / "out");
        decks["deck.ppt"] = Deck(5);
        decks["next.ppt"] = Deck(1);
        HookedObserver hooked;
        MemoryFileList list({"/d/deck.ppt", "/d/next.ppt"});
        auto run = MakeRun(list, hooked);
        run->KeepPartial = true;  // an interrupt keeps nothing even so
        hooked.atSlide = 2;
        hooked.hook = [&] { c.stop(*run); };
        EXPECT_EQ(run->ExportAll(), static_cast<int>(c.failures.size())) << c.what;
        EXPECT_EQ(hooked.failures, c.failures) << c.what;
        EXPECT_EQ(Listing(root / "out"), c.files) << c.what;
        // next.ppt stays in the list because the stop ends the run before it.
        EXPECT_EQ(list.Paths(), std::vector<std::string>{"/d/next.ppt"}) << c.what;  // not started
        EXPECT_TRUE(WorkFoldersEmpty()) << c.what;
    }
}

TEST_F(FailureOutcomesTest, TheWorkingFileIsInvisibleUntilCommitted) {
    PdfOutputFile output(Out("deck.pdf"));
    output.Open();
    // Until Commit, the test expects nothing in the folder, not even a hidden name.
    output.Sink().write(std::string("%PDF-1.4 pages"));
    EXPECT_TRUE(Listing(root / "out").empty());
    // Commit makes the written bytes appear under the final name.
    output.Commit();
    EXPECT_EQ(Listing(root / "out"), std::vector<std::string>{"deck.pdf"});
    EXPECT_EQ(test_support::ReadFile(Out("deck.pdf")), "%PDF-1.4 pages");

    PdfOutputFile failed(Out("deck.pdf"));
    failed.Open();
    failed.Sink().write(std::string("half"));
    EXPECT_FALSE(failed.Abandon(true));  // an earlier file is never replaced by a partial one
    EXPECT_EQ(test_support::ReadFile(Out("deck.pdf")), "%PDF-1.4 pages");
}

TEST_F(FailureOutcomesTest, AnUnwritableFolderFailsWithTheSystemsCause) {
    PdfOutputFile output(Out("missing/deck.pdf"));
    try {
        output.Open();
        ADD_FAILURE() << "opened a file in a missing folder";
    } catch (const ConversionError& error) {
        // The message carries the system's text for the missing folder.
        EXPECT_EQ(std::string(error.what()), "cannot write " + Out("missing/deck.pdf") + ": No such file or directory");
    }
}

TEST_F(FailureOutcomesTest, WorkingFilesOfEndedProcessesAreRemoved) {
    // The child exits at once and is reaped, so its process id names a process that has ended.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const std::string dead = ".deck.pdf.part-" + std::to_string(child) + "-0.pdf";
    const std::string live = ".deck.pdf.part-" + std::to_string(::getpid()) + "-3.pdf";
    // The working file of the ended process should be removed. The one named with this process's
    // id, a name not of the working-file shape and an ordinary PDF must all stay.
    for (const std::string& name : {dead, live, std::string(".notes.part-1-2.txt"), std::string("deck.pdf")})
        std::ofstream(Out(name)) << "x";
    decks["other.ppt"] = Deck(1);
    MemoryFileList list({"/d/other.ppt"});
    EXPECT_EQ(MakeRun(list, observer)->ExportAll(), 0);
    std::vector<std::string> expected{live, ".notes.part-1-2.txt", "deck.pdf", "other.pdf"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Listing(root / "out"), expected);
}

}  // namespace
}  // namespace slidemint::testing
