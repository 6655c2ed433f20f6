// SPDX-License-Identifier: GPL-2.0-or-later
// The slidemint command with the installed LibreOffice on the test decks.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "command_fixture.hpp"

namespace slidemint::testing {
namespace {

using ConvertEndToEnd = SlidemintCommandTest;

// Each quality name passed to -q must give its own page size, with "default" spelled out as a
// quality of its own.
TEST_F(ConvertEndToEnd, PageSizeForEachQuality) {
    // Each -q value is paired with the size text exactly as pdfinfo prints it. All four sizes are
    // 4:3, for example 480 x 360 and 768 x 576.
    const std::pair<const char*, const char*> cases[] = {
        {"normal", "480 x 360 pts"}, {"high", "600 x 450 pts"}, {"very-high", "768 x 576 pts"},
        {"default", "540 x 405 pts"}};
    for (const auto& [quality, size] : cases) {
        // Each quality writes into its own folder named after it, so one run cannot overwrite or
        // satisfy the check of another.
        const CommandResult result =
            Slidemint(std::string("convert -q ") + quality + " -o " + ShellQuote(Pdf(quality)) + " " +
                      Deck("SampleShow.ppt"));
        EXPECT_EQ(result.exitCode, 0) << result.err;
        // -o names a folder, and the PDF inside it takes the deck's base name, so quality "high"
        // is read from high/SampleShow.pdf.
        const std::string info = pdf_tools::ReadPdfInfo(Pdf(std::string(quality) + "/SampleShow.pdf")).raw;
        // pdfinfo pads its labels to a fixed column, so the run of spaces after "Pages:" must
        // match exactly.
        EXPECT_TRUE(Contains(info, "Pages:           2")) << quality << info;
        EXPECT_TRUE(Contains(info, size)) << quality << info;
    }
}

TEST_F(ConvertEndToEnd, OptionsReadBackWithQpdf) {
    // One run sets every option, so a single PDF must carry them all. Because of --encrypt with
    // both passwords, every later read passes the user password.
    const CommandResult result = Slidemint(
        "convert --toc --full-screen --animation --hide-toolbar --author Ana --creator Tester --encrypt "
        "--user-password user --owner-password owner -o " + ShellQuote(Pdf("out")) + " " + Deck("SampleShow.ppt"));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Status texts, one per line, when the output is not a terminal.
    EXPECT_TRUE(Contains(result.out, "Total 2 slides.\n")) << result.out;
    // The last progress line "images 2 of 2" must be followed directly by the completion text,
    // with nothing printed between them.
    EXPECT_TRUE(Contains(result.out, "images 2 of 2\nExport Complete : ")) << result.out;
    EXPECT_TRUE(Contains(result.out, "Complete Export File " + Pdf("out/SampleShow.pdf"))) << result.out;

    const std::string pdf = Pdf("out/SampleShow.pdf");
    // Read without a password, pdfinfo refuses the file, which shows the encryption took effect.
    EXPECT_TRUE(Contains(pdf_tools::ReadPdfInfo(pdf).raw, "Incorrect password"));
    EXPECT_TRUE(Contains(pdf_tools::QpdfCheck(pdf, "user").output, "No syntax or stream encoding errors"));
    // --toc turns each slide's title into an outline entry, so both titles must appear in the
    // outlines.
    const std::string outlines = pdf_tools::QpdfJson(pdf, "user", {"outlines"}).output;
    EXPECT_TRUE(Contains(outlines, "Title of the first slide")) << outlines;
    EXPECT_TRUE(Contains(outlines, "This is the second slide")) << outlines;
    const std::string text = pdf_tools::QpdfText(pdf, "user").output;
    // The four markers stand for --full-screen, --hide-toolbar, a Dissolve transition from
    // --animation, and text annotations.
    for (const char* part : {"/PageMode /FullScreen", "/HideToolbar true", "/S /Dissolve", "/Subtype /Text"})
        EXPECT_TRUE(Contains(text, part)) << part;
    const std::string objects = pdf_tools::QpdfJson(pdf, "user", {"qpdf"}).output;
    // qpdf's JSON marks Unicode strings with a "u:" prefix, so the notes are looked for as whole
    // string objects.
    EXPECT_TRUE(Contains(objects, "u:I am the notes of the first slide")) << objects;
    // The bold run of the second note appears as plain text inside the same string.
    EXPECT_TRUE(Contains(objects, "u:These are the notes of the 2nd slide THIS LINE IS BOLD")) << objects;
    const std::string info = pdf_tools::ReadPdfInfo(pdf, "user").raw;
    EXPECT_TRUE(Contains(info, "Author:          Ana")) << info;
    EXPECT_TRUE(Contains(info, "Creator:         Tester")) << info;
}

TEST_F(ConvertEndToEnd, FailedDecksGiveOneLineEachAndTheRestConverts) {
    fs::create_directories(root / "in/sub");
    // Three of these decks fail and SampleShow converts. empty.ppt in the sub-folder must convert
    // as well.
    for (const char* name : {"Password_Protected-hello.ppt", "clusterfuzz-testcase-minimized-POIFuzzer-5681320547975168.ppt",
                             "clusterfuzz-testcase-minimized-POIHSLFFuzzer-6614960949821440.ppt", "SampleShow.ppt"})
        fs::copy_file(decks / name, root / "in" / name);
    fs::copy_file(decks / "empty.ppt", root / "in/sub/empty.ppt");
    // The input is a whole folder, read together with its sub-folder, and converted with two jobs.
    const CommandResult result = Slidemint("convert -j 2 -o " + ShellQuote(Pdf("out")) + " " + ShellQuote(Pdf("in")));
    // One failed deck is enough to make the exit status 1, even though other PDFs are written.
    EXPECT_EQ(result.exitCode, 1);
    // Exactly three lines are expected, one per failed deck, with nothing for the two decks that
    // convert.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 3) << result.err;
    // Only the tail of each name is matched, because the line begins with the deck's full path.
    for (const char* name : {"Password_Protected-hello.ppt: ", "POIFuzzer-5681320547975168.ppt: ",
                             "POIHSLFFuzzer-6614960949821440.ppt: "})
        EXPECT_TRUE(Contains(result.err, name)) << result.err;
    EXPECT_TRUE(fs::exists(Pdf("out/SampleShow.pdf")));
    // A deck from a sub-folder lands directly in the output folder, not in out/sub.
    EXPECT_TRUE(fs::exists(Pdf("out/empty.pdf")));
    EXPECT_FALSE(fs::exists(Pdf("out/Password_Protected-hello.pdf")));
}

TEST_F(ConvertEndToEnd, UsageErrorAndMissingFile) {
    // An unknown --quality value is a usage error (exit 2) that is reported before any file is
    // looked at, so x.ppt need not exist.
    EXPECT_EQ(Slidemint("convert --quality ultra x.ppt").exitCode, 2);
    const CommandResult missing =
        Slidemint("convert -o " + ShellQuote(Pdf("out")) + " " + ShellQuote(Pdf("nothing.ppt")));
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(Contains(missing.err, "nothing.ppt: no such file or folder")) << missing.err;
}

// Each pass kills the office while the long deck is converting and checks that the next deck still
// converts.
TEST_F(ConvertEndToEnd, OfficeKilledMidDeck) {
    // Without --keep-partial a failed deck writes no PDF; with it, the pages
    // made so far are kept and the line says how many.
    for (const bool keepPartial : {false, true}) {
        const std::string out = keepPartial ? "kept" : "out";
        const std::string log = Pdf("stdout.txt");
        fs::remove(log);  // the progress of the previous run
        // The command goes through the shell with stdout sent to a file, so the log can be polled
        // while it runs. echo $? keeps the exit status, which std::system on the thread would
        // otherwise lose.
        const std::string command = Environment() + " " + SLIDEMINT_BINARY + " convert " +
                                    (keepPartial ? "--keep-partial " : "") + "-o " + Quoted(Pdf(out)) + " " +
                                    LongDeck() + " " + Deck("SampleShow.ppt") + " >" + Quoted(log) + " 2>" +
                                    Quoted(Pdf("stderr.txt")) + "; echo $? >" + Quoted(Pdf("rc.txt"));
        // The run happens on its own thread, so this thread can watch the progress and kill the
        // office mid-deck.
        std::thread run([command] { std::system(command.c_str()); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        // The loop waits until the long deck reports progress on slide 5, or at most 120 s. Past
        // that deadline the kill still happens, at whatever point the run has reached.
        while (!Contains(ReadFile(log), LongDeckProgress(5)) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Only the office processes are killed. slidemint itself must notice and go on to the next
        // deck.
        SignalOffices(SIGKILL);
        // After join, slidemint has exited, so rc.txt and both logs are complete.
        run.join();
        EXPECT_EQ(ReadFile(Pdf("rc.txt")), "1\n");
        const std::string err = ReadFile(Pdf("stderr.txt"));
        const std::string longDeck = (decks / test_support::kLongDeck).string();
        EXPECT_TRUE(Contains(err, longDeck + ": the office process died while ")) << err;
        // A single error line means SampleShow, which runs after the killed deck, did not fail.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        // The next deck gets a fresh office; only files that were written are named complete.
        EXPECT_TRUE(Contains(PdfInfo(Pdf(out + "/SampleShow.pdf")), "Pages:           2"));
        const std::string stdoutText = ReadFile(log);
        const std::string complete = "Complete Export File ";
        // The log from the first "Complete Export File" onward must be exactly one line, for
        // SampleShow. So the long deck is never named complete, even when its pages are kept. If
        // the text is missing, the whole log is compared and printed.
        const std::size_t first = stdoutText.find(complete);
        EXPECT_EQ(stdoutText.substr(first == std::string::npos ? 0 : first),
                  complete + Pdf(out + "/SampleShow.pdf") + "\n");  // once, last, for the written file
        if (!keepPartial) {
            // Without --keep-partial, the killed deck leaves no file at all.
            EXPECT_EQ(Listing(out), std::vector<std::string>{"SampleShow.pdf"});
            continue;
        }
        // The pages made before the office died form a valid PDF, and the line says how many.
        EXPECT_EQ(Listing(out), (std::vector<std::string>{"SampleShow.pdf", "slidemint-long.pdf"}));
        const std::string pdf = Pdf(out + "/slidemint-long.pdf");
        EXPECT_TRUE(Contains(RunCommand("qpdf --check " + Quoted(pdf)), "No syntax or stream encoding errors"));
        // sed keeps only the number after "Pages:", followed by its newline.
        const std::string pages = RunCommand("pdfinfo " + Quoted(pdf) + " | sed -n 's/^Pages: *//p'");
        ASSERT_FALSE(pages.empty());
        // Dropping the last character removes that newline. For example, "5\n" gives "; partial: 5
        // of " followed by kLongDeckSlides and " slides".
        const std::string partial = "; partial: " + pages.substr(0, pages.size() - 1) + " of " +
                                    std::to_string(test_support::kLongDeckSlides) + " slides\n";
        EXPECT_TRUE(Contains(err, partial)) << err << pages;
    }
}

}  // namespace
}  // namespace slidemint::testing
