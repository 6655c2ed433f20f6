// SPDX-License-Identifier: GPL-2.0-or-later
// The slidemint command on the demo deck in every presentation format.
#include <gtest/gtest.h>

#include <algorithm>

#include "demo_deck_fixture.hpp"

namespace slidemint::testing {
namespace {

using test_support::DemoDeckExtensions;
using test_support::DemoDeckNotes;
using test_support::DemoDeckTitles;

using FormatsEndToEnd = DemoDeckCommandTest;

// Pages, size, outline titles and notes, read back with tools we did not write.
void ExpectDemoDeckPdf(const std::string& pdf) {
    // The structure check comes first, so a broken file is reported before the other reads.
    EXPECT_TRUE(Contains(RunCommand("qpdf --check " + Quoted(pdf)), "No syntax or stream encoding errors")) << pdf;
    const std::string info = PdfInfo(pdf);
    // Three pages, one per demo slide. 540 x 405 is the size that -q default gives.
    EXPECT_TRUE(Contains(info, "Pages:           3")) << pdf << info;
    EXPECT_TRUE(Contains(info, "540 x 405 pts")) << pdf << info;
    // The title is matched with its JSON key, so it is found only as an outline entry's title.
    const std::string outlines = RunCommand("qpdf --json --json-key=outlines " + Quoted(pdf));
    for (const std::string& title : DemoDeckTitles())
        EXPECT_TRUE(Contains(outlines, "\"title\": \"" + title + "\"")) << pdf << ": " << title;
    const std::string objects = pdf_tools::QpdfJson(pdf, "", {"qpdf"}).output;
    // Notes are found as whole "u:" strings in qpdf's JSON.
    for (const std::string& note : DemoDeckNotes()) EXPECT_TRUE(Contains(objects, "u:" + note)) << pdf << ": " << note;
}

TEST_F(FormatsEndToEnd, AFolderWithOneDeckPerFormatConvertsThemAll) {
    for (const std::string& extension : DemoDeckExtensions())
        CopyDemo(extension, "in/deck" + extension.substr(1) + extension);  // in/deckpptx.pptx ...
    // A file that is not a presentation is skipped without a line: err stays empty and the exit
    // status stays 0.
    std::ofstream(root / "in/readme.txt") << "not a presentation";
    const CommandResult result =
        Slidemint("convert -j 2 -q default --toc -o " + Quoted(Pdf("out")) + " " + Quoted(Pdf("in")));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    for (const std::string& extension : DemoDeckExtensions())
        ExpectDemoDeckPdf(Pdf("out/deck" + extension.substr(1) + ".pdf"));
    // Six entries means one PDF per demo extension and nothing for readme.txt or any leftover
    // file.
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "out"), fs::directory_iterator()), 6);
}

TEST_F(FormatsEndToEnd, DecksWithTheSameBaseNameGetNumberedPdfs) {
    // The folder's own files come before those of its subfolders.
    CopyDemo(".odp", "in/talk.odp");
    // The files in the folder itself come before those in its sub-folders, and the separately
    // named file comes last. That order decides the numbers 2, 3 and 4.
    CopyDemo(".ppt", "in/a/talk.ppt");
    CopyDemo(".pptx", "in/b/talk.pptx");
    // The PDF name is cut at the first dot, so talk.final.ppsx also clashes with "talk" and
    // becomes "talk (4).pdf".
    CopyDemo(".ppsx", "elsewhere/talk.final.ppsx");
    const CommandResult result = Slidemint("convert -q default --toc -o " + Quoted(Pdf("out")) + " " +
                                           Quoted(Pdf("in")) + " " + Quoted(Pdf("elsewhere/talk.final.ppsx")));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::pair<const char*, const char*> written[] = {{"in/talk.odp", "out/talk.pdf"},
                                                           {"in/a/talk.ppt", "out/talk (2).pdf"},
                                                           {"in/b/talk.pptx", "out/talk (3).pdf"},
                                                           {"elsewhere/talk.final.ppsx", "out/talk (4).pdf"}};
    for (const auto& [input, output] : written) {
        // The progress line followed directly by the completion line ties each input to its
        // numbered output.
        EXPECT_TRUE(Contains(result.out, "Process file " + Pdf(input) + " images 3 of 3\nExport Complete : " +
                                             Pdf(output) + "\n"))
            << input << result.out;
        ExpectDemoDeckPdf(Pdf(output));
    }
}

TEST_F(FormatsEndToEnd, TheWatchConvertsEveryFormatAndNumbersAClash) {
    fs::create_directories(root / "in");
    // Start runs the watch in the background and returns its process id. Files are added only
    // after "Watching" appears.
    const pid_t slidemint = Start("watch -q default --toc -o " + Quoted(Pdf("out")) + " " + Quoted(Pdf("in")));
    ASSERT_TRUE(WaitForOutput("Watching ", std::chrono::seconds(20)));
    for (const std::string& extension : DemoDeckExtensions()) {
        // Copying into a staging folder and then renaming makes each deck appear in the watched
        // folder whole, never half-copied.
        CopyDemo(extension, "staging/deck" + extension.substr(1) + extension);
        fs::rename(root / "staging" / ("deck" + extension.substr(1) + extension),
                   root / "in" / ("deck" + extension.substr(1) + extension));
    }
    for (const std::string& extension : DemoDeckExtensions())
        EXPECT_TRUE(WaitForOutput("Export Complete : " + Pdf("out/deck" + extension.substr(1) + ".pdf"),
                                  std::chrono::seconds(180)))
            << extension;
    // A deck named like one converted before gets a numbered PDF; the first stays.
    CopyDemo(".odp", "staging/deckppt.odp");
    // deckppt.odp has the base name deckppt, which deckppt.ppt already used, so it gets "(2)" and
    // the first PDF is left as it is.
    fs::rename(root / "staging/deckppt.odp", root / "in/deckppt.odp");
    EXPECT_TRUE(WaitForOutput("Export Complete : " + Pdf("out/deckppt (2).pdf"), std::chrono::seconds(180)));
    ::kill(slidemint, SIGTERM);
    // SIGTERM must end the watch with exit status 0.
    EXPECT_EQ(Wait(slidemint), 0);
    for (const std::string& extension : DemoDeckExtensions())
        ExpectDemoDeckPdf(Pdf("out/deck" + extension.substr(1) + ".pdf"));
    ExpectDemoDeckPdf(Pdf("out/deckppt (2).pdf"));
}

}  // namespace
}  // namespace slidemint::testing
