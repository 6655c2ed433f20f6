// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "app/conversion/export_run.hpp"
#include "job_fixture.hpp"
#include "tests/support/file_contents.hpp"
#include "tests/support/pdf_tools.hpp"
#include "tests/support/text_contains.hpp"

namespace slidemint::testing {
namespace {

using test_support::Contains;

class ExportRunTest : public JobFixture {
protected:
    // Builds a fresh run over the fixture's observer and renderer factory, exporting into a nested
    // folder that does not exist yet. It returns what ExportAll returns, which these tests expect
    // to be the number of files that failed.
    int Run(MemoryFileList& list, bool continueAfterFailure = false, int jobs = 1) {
        ExportRun run(list, observer, Factory());
        run.SetExportFolder(Out("nested/folder/"));
        run.Environment = environment;
        run.ContinueAfterFailure = continueAfterFailure;
        run.Jobs = jobs;
        return run.ExportAll();
    }
};

TEST_F(ExportRunTest, EmptyListDoesNothing) {
    MemoryFileList list;
    EXPECT_EQ(Run(list), 0);
    EXPECT_TRUE(observer.statuses.empty());
    EXPECT_TRUE(observer.events.empty());
    // The export folder is created only once there is a file to write.
    EXPECT_FALSE(std::filesystem::exists(Out("nested")));
}

TEST_F(ExportRunTest, ConvertsEveryFileWithOneOfficeProcess) {
    // "report" has no extension and "Q3.review.ppt" has two dots; the PDF names below show the
    // base name cut at the first dot.
    for (const char* name : {"a.ppt", "Q3.review.ppt", "report"}) decks[name] = Deck(1);
    MemoryFileList list({"/d/a.ppt", "/d/Q3.review.ppt", "/d/report"});
    EXPECT_EQ(Run(list), 0);
    for (const char* pdf : {"a.pdf", "Q3.pdf", "report.pdf"})
        EXPECT_TRUE(std::filesystem::exists(Out("nested/folder/") + pdf)) << pdf;
    // Converted paths are taken out of the list as the run goes.
    EXPECT_TRUE(list.Paths().empty());
    EXPECT_EQ(observer.statuses.back(), "Complete Export File " + Out("nested/folder/report.pdf"));
    EXPECT_EQ(observer.events, (std::vector<std::string>{"started", "finished"}));
    // With one job the factory is called once, so the same renderer opens all three decks.
    ASSERT_EQ(renderers.size(), 1u);  // one process for the whole run
    EXPECT_EQ(renderers[0]->opens, 3);
}

TEST_F(ExportRunTest, FailureEndsTheRunUnlessAskedToGoOn) {
    for (const char* name : {"a.ppt", "c.ppt"}) decks[name] = Deck(1);
    decks["b.ppt"] = RefusedDeck();
    MemoryFileList stopping({"/d/a.ppt", "/d/b.ppt", "/d/c.ppt"});
    // Without ContinueAfterFailure the run stops after b fails. a is converted, c stays in the
    // list unconverted, and the return value counts the one failure.
    EXPECT_EQ(Run(stopping), 1);
    EXPECT_EQ(stopping.Paths(), std::vector<std::string>{"/d/c.ppt"});
    EXPECT_EQ(observer.failures,
              std::vector<std::string>{"b.ppt: cannot open the presentation: the file is encrypted or damaged"});
    EXPECT_EQ(observer.events.back(), "finished");  // back to idle
    EXPECT_FALSE(std::filesystem::exists(Out("nested/folder/c.pdf")));

    MemoryFileList going({"/d/a.ppt", "/d/b.ppt", "/d/c.ppt"});
    // Asked to go on, the run converts c after b fails and empties the list, still returning 1.
    EXPECT_EQ(Run(going, true), 1);
    EXPECT_TRUE(going.Paths().empty());
    EXPECT_TRUE(std::filesystem::exists(Out("nested/folder/c.pdf")));
}

TEST_F(ExportRunTest, MissingOfficeFailsEveryFileAndGoesOn) {
    cannotStart = true;
    MemoryFileList list({"/d/a.ppt", "/d/b.ppt"});
    // A suite that cannot start fails each file on its own, and the run goes on even with
    // ContinueAfterFailure left false. Each failure also shows one message.
    EXPECT_EQ(Run(list), 2);
    EXPECT_EQ(observer.messages.size(), 2u);
    ASSERT_EQ(observer.failures.size(), 2u);
    EXPECT_EQ(observer.failures[0],
              "a.ppt: Cannot Open Powerpoint Application: cannot start the office suite: soffice is not installed");
    EXPECT_TRUE(list.Paths().empty());
}

TEST_F(ExportRunTest, SeveralJobsEachWithTheirOwnOffice) {
    std::vector<std::string> inputs;
    for (int k = 0; k < 6; ++k) {
        const std::string name = "deck" + std::to_string(k) + ".ppt";
        decks[name] = Deck(3);
        inputs.push_back("/d/" + name);
    }
    MemoryFileList list(inputs);
    // Three jobs call the factory three times, so each job opens its decks in its own renderer.
    EXPECT_EQ(Run(list, true, 3), 0);
    EXPECT_EQ(renderers.size(), 3u);
    for (int k = 0; k < 6; ++k) {
        const std::string info = pdf_tools::ReadPdfInfo(Out("nested/folder/deck" + std::to_string(k) + ".pdf")).raw;
        EXPECT_TRUE(Contains(info, "Pages:           3"));
    }
    // Every job's work folder under tmp is removed by the end of the run.
    EXPECT_TRUE(WorkFoldersEmpty());
}

TEST_F(ExportRunTest, PresentationsWithTheSameBaseNameGetNumberedPdfs) {
    // The slide count tells the decks apart: x.ppt 1, x.pptx 2, x.odp 3, others 4.
    decks["x.ppt"] = Deck(1);
    decks["x.pptx"] = Deck(2);
    decks["x.odp"] = Deck(3);
    for (const char* name : {"X.ppt", "x (2).ppt", "Q3.review.pptx", "Q3.ppt"}) decks[name] = Deck(4);
    struct Case {
        std::vector<std::string> inputs;
        std::vector<std::string> outputs;  // in the order of the inputs
        int jobs;
    };
    // Numbering follows input order: the first file claims the plain base name and later ones take
    // " (2)", " (3)". An input already called "x (2).ppt" claims "x (2).pdf", so the next x goes
    // to " (3)".
    const Case cases[] = {
        {{"/a/x.ppt", "/b/x.pptx"}, {"x.pdf", "x (2).pdf"}, 1},
        {{"/a/x.ppt", "/b/x.ppt"}, {"x.pdf", "x (2).pdf"}, 1},
        {{"/a/x.ppt", "/a/x.pptx", "/b/x.odp"}, {"x.pdf", "x (2).pdf", "x (3).pdf"}, 1},
        {{"/a/Q3.review.pptx", "/a/Q3.ppt"}, {"Q3.pdf", "Q3 (2).pdf"}, 1},
        {{"/a/x (2).ppt", "/a/x.ppt", "/b/x.pptx"}, {"x (2).pdf", "x.pdf", "x (3).pdf"}, 1},
        {{"/a/x.ppt", "/a/X.ppt"}, {"x.pdf", "X.pdf"}, 1},  // names differing in case are two files
        {{"/a/x.ppt", "/a/x.ppt"}, {"x.pdf", "x.pdf"}, 1},  // the same presentation writes its own PDF again
        {{"/a/x.ppt", "/b/x.pptx", "/c/x.odp"}, {"x.pdf", "x (2).pdf", "x (3).pdf"}, 3},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty output folder, so PDFs left by the previous case cannot
        // change the numbering or pass a page check.
        std::filesystem::remove_all(Out(""));
        observer.converted.clear();
        MemoryFileList list(c.inputs);
        ExportRun run(list, observer, Factory());
        run.SetExportFolder(Out(""));
        run.Environment = environment;
        run.Jobs = c.jobs;
        EXPECT_EQ(run.ExportAll(), 0);
        std::map<std::string, std::string> outputOf;  // the same input twice: one PDF
        // converted holds one entry per conversion. The map keeps the last output for each input,
        // which is enough because one input always gets one PDF.
        for (const auto& [input, output] : observer.converted) outputOf[input] = output;
        const std::string what = c.inputs.front() + " ... " + c.inputs.back();
        ASSERT_EQ(observer.converted.size(), c.inputs.size()) << what;
        for (std::size_t k = 0; k < c.inputs.size(); ++k) {
            EXPECT_EQ(outputOf[c.inputs[k]], Out(c.outputs[k])) << what;
            // The PDF's page count is checked against the deck's slide count, which shows the
            // right deck went into each numbered file.
            const int slides = decks[std::filesystem::path(c.inputs[k]).filename().string()].slides;
            EXPECT_TRUE(Contains(pdf_tools::ReadPdfInfo(Out(c.outputs[k])).raw, "Pages:           " + std::to_string(slides)))
                << what << ": " << c.outputs[k];
        }
    }
}

TEST_F(ExportRunTest, ANameStaysWithItsPresentationInLaterRunsOfTheSameRunObject) {
    decks["x.ppt"] = Deck(1);
    decks["x.pptx"] = Deck(2);
    MemoryFileList list;
    ExportRun run(list, observer, Factory());
    run.SetExportFolder(Out(""));
    run.Environment = environment;
    // Each input is added and exported in its own ExportAll call on the same run, so x.pdf and x
    // (2).pdf from earlier calls are already on disk.
    for (const char* input : {"/a/x.ppt", "/b/x.pptx", "/a/x.ppt", "/b/x.pptx"}) {
        list.Add(input);
        EXPECT_EQ(run.ExportAll(), 0);
    }
    // The run remembers which input owns which name: x.ppt writes x.pdf again instead of getting a
    // new number, and x.pptx keeps x (2).pdf.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"/a/x.ppt", Out("x.pdf")}, {"/b/x.pptx", Out("x (2).pdf")},
        {"/a/x.ppt", Out("x.pdf")}, {"/b/x.pptx", Out("x (2).pdf")}};
    EXPECT_EQ(observer.converted, expected);
    EXPECT_TRUE(Contains(pdf_tools::ReadPdfInfo(Out("x.pdf")).raw, "Pages:           1"));
    EXPECT_TRUE(Contains(pdf_tools::ReadPdfInfo(Out("x (2).pdf")).raw, "Pages:           2"));
}

TEST_F(ExportRunTest, RenderingAheadKeepsThePagesInOrder) {
    decks["deck.ppt"] = Deck(7);
    MemoryFileList list({"/d/deck.ppt"});
    ExportRun run(list, observer, Factory());
    run.SetExportFolder(Out(""));
    run.Environment = environment;
    // RenderAhead 2 adds two renderers beside the main one, so the factory is called three times
    // for a single deck.
    run.RenderAhead = 2;
    EXPECT_EQ(run.ExportAll(), 0);
    EXPECT_EQ(renderers.size(), 3u);
    // Each slide is a solid grey of 30 x its number: page n must show slide n.
    for (int page = 1; page <= 7; ++page) {
        // Each page is rendered in grey at 9 dots per inch. The last byte of the image is one
        // pixel of that page's solid colour.
        const pdf_tools::RenderedPage rendered =
            pdf_tools::RenderPage(Out("deck.pdf"), Out("page"), {.page = page, .dpi = 9, .gray = true});
        ASSERT_TRUE(rendered.ok) << rendered.output;
        const std::string pixels = test_support::ReadFile(rendered.image);  // the last byte is the last pixel
        // Slide n is filled with the byte 30 times n, so page 7 should read near 210. The
        // tolerance of 3 allows for rounding in rendering.
        EXPECT_NEAR(static_cast<unsigned char>(pixels.back()), 30 * page, 3) << "page " << page;
    }
}

}  // namespace
}  // namespace slidemint::testing
