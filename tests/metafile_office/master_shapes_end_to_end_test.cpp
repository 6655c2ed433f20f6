// SPDX-License-Identifier: GPL-2.0-or-later
// A deck whose master page holds a logo, a bar, a footer and a slide
// number, through the office and the metafile player: every page shows its
// background and the master's shapes under the slide's own, with the slide's
// own number, and leaves out the fields a slide hides.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/command_runner.hpp"
#include "tests/support/file_contents.hpp"
#include "tests/support/pdf_tools.hpp"

namespace slidemint::testing {
namespace {

namespace fs = std::filesystem;

// A colour as int channels, so that ColourAt can return -255 as a failure marker.
struct Rgb {
    int r = 0, g = 0, b = 0;
};

// Every channel must differ by less than 40 from the expected one.
bool Near(Rgb a, Rgb b) { return std::abs(a.r - b.r) < 40 && std::abs(a.g - b.g) < 40 && std::abs(a.b - b.b) < 40; }
std::string Text(Rgb c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// The colour at a point given as fractions of the page, from a binary PPM.
Rgb ColourAt(const fs::path& file, double x, double y) {
    // Reads only the header and one pixel, seeking past the rest.
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, depth = 0;
    in >> magic >> width >> height >> depth;
    // Skips the single whitespace byte between the header and the pixel data, so the seek below
    // starts at the first pixel.
    in.get();
    // A rejected header yields -255 in each channel. That is at least 255 away from any real
    // colour, so Near fails and the probe reports the value.
    if (magic != "P6" || depth != 255 || width < 1 || height < 1) return {-255, -255, -255};
    // Truncated to whole pixels as long, so the byte offset below cannot overflow int. For
    // example, width 330 and x 0.5 gives column 165.
    const auto column = static_cast<long>(x * width), row = static_cast<long>(y * height);
    // Seeks relative to the start of the pixel data: row 10, column 165, width 330 gives (3300 +
    // 165) * 3 = 10395 bytes.
    in.seekg((row * width + column) * 3, std::ios::cur);
    // Zeroed so that a read past the end leaves black rather than indeterminate bytes.
    unsigned char pixel[3] = {0, 0, 0};
    in.read(reinterpret_cast<char*>(pixel), 3);
    return {pixel[0], pixel[1], pixel[2]};
}

// The option of the route that plays the office's metafiles in the engine:
// "--vector" until the office's own PDF takes that name and this route
// becomes "--vector=metafile".
std::string MetafileRouteOption() {
    // Chooses the route option by whether the converter's help mentions "metafile", so the same
    // test runs under either naming.
    const auto help = test_support::RunCommand(std::string(SLIDEMINT_BINARY) + " convert --help");
    return help.output.find("metafile") != std::string::npos ? "--vector=metafile" : "--vector";
}

// Splits pdftotext output at form feeds. It starts with one empty page, so text without any form
// feed gives one entry. A trailing form feed adds an empty last entry, which is why the test
// asserts at least three pages, not exactly three.
std::vector<std::string> PagesOfText(const std::string& text) {
    std::vector<std::string> pages(1);
    for (char c : text) {
        if (c == '\f') pages.emplace_back();
        else pages.back() += c;
    }
    return pages;
}

// SetUp converts the one deck before each test; both tests then read the same PDF path.
class MasterShapesEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        // The check fails if any one of the four tools is missing, and the test is skipped then.
        if (test_support::RunCommand("command -v soffice pdftoppm pdftotext qpdf").exitCode != 0)
            GTEST_SKIP() << "the office, pdftoppm, pdftotext or qpdf is not installed";
        // Only the process id makes the name unique. The two tests run one after the other, each
        // after TearDown removed the folder.
        root = fs::temp_directory_path() / ("slidemint-master-shapes-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "in");
        fs::create_directories(root / "tmp");
        fs::copy_file(fs::path(SLIDEMINT_FIXTURES) / "master-with-logo-and-footer.fodp",
                      root / "in/master-with-logo-and-footer.odp");
        std::ofstream(root / "lsan.supp") << "leak:cppu_detail_getUnoType\n";
        // Same environment as the conversion run: private TMPDIR, leak suppressions and 96 PPI.
        // stderr goes to a file checked below.
        const std::string command =
            "TMPDIR=" + test_support::ShellQuote((root / "tmp").string()) + " LSAN_OPTIONS=" +
            test_support::ShellQuote("suppressions=" + (root / "lsan.supp").string()) + " SLIDEMINT_SCREEN_PPI=96 " +
            SLIDEMINT_BINARY + " convert " + MetafileRouteOption() + " -q default -o " +
            test_support::ShellQuote((root / "out").string()) + " " +
            test_support::ShellQuote((root / "in/master-with-logo-and-footer.odp").string()) + " 2>" +
            test_support::ShellQuote((root / "stderr.txt").string());
        // Accepts only a normal exit with status 0; the stderr text is shown on failure.
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << test_support::ReadFile(root / "stderr.txt");
        EXPECT_EQ(test_support::ReadFile(root / "stderr.txt"), "") << "every slide is drawn from its metafiles";
        // The converter names its output after the input file, inside the -o folder.
        pdf = root / "out/master-with-logo-and-footer.pdf";
    }
    void TearDown() override {
        if (!root.empty()) fs::remove_all(root);
    }

    fs::path root;
    fs::path pdf;
};

TEST_F(MasterShapesEndToEnd, EveryPageShowsTheMasterShapesWithItsOwnNumberAndFooter) {
    ASSERT_TRUE(pdf_tools::QpdfCheckPasses(pdf));
    const auto text = pdf_tools::PdfToText(pdf);
    ASSERT_EQ(text.exitCode, 0) << text.output;
    const std::vector<std::string> pages = PagesOfText(text.output);
    // At least three pages, because of the possible trailing empty entry from PagesOfText.
    ASSERT_GE(pages.size(), 3u) << text.output;

    struct PageText {
        const char* body;
        bool footer;
        // Page 3 expects no "Page " text at all; the check below compares presence with *number.
        const char* number;  // empty where the slide hides its number
    };
    const PageText expected[] = {
        {"Opening slide body", true, "Page 1"},
        {"Closing slide body", true, "Page 2"},
        {"Unnumbered slide body", false, ""},
    };
    // Only the first three pages are checked; extra entries are ignored.
    for (int page = 0; page < 3; ++page) {
        const std::string& seen = pages[static_cast<std::size_t>(page)];
        const PageText& want = expected[page];
        EXPECT_NE(seen.find(want.body), std::string::npos) << "page " << page + 1 << ": " << seen;
        // Compares booleans, so the footer must be present on pages 1 and 2 and absent on page 3.
        EXPECT_EQ(seen.find("Mintfield quarterly review") != std::string::npos, want.footer)
            << "page " << page + 1 << ": " << seen;
        // An empty number string skips the search for the number itself.
        if (*want.number) {
            EXPECT_NE(seen.find(want.number), std::string::npos) << "page " << page + 1 << ": " << seen;
        }
        // "Page " must appear exactly when a number is expected, so a hidden number cannot leak in
        // as any "Page " text.
        EXPECT_EQ(seen.find("Page ") != std::string::npos, *want.number != '\0')
            << "page " << page + 1 << ": " << seen;
    }
}

TEST_F(MasterShapesEndToEnd, TheBackgroundAndTheMasterShapesLieUnderTheSlidesOwn) {
    const Rgb background{0xFF, 0xF8, 0xE0}, bar{0x1F, 0x4E, 0x9E}, logo{0xE0, 0x3C, 0x1C}, box{0x2E, 0x8B, 0x57};
    struct Probe {
        int page;
        const char* where;
        double x, y;  // fractions of the page, read off the office's own picture
        Rgb expected;
    };
    // Page 2 probes the place of slide 1's box, so a box carried over from slide 1 would fail it.
    const Probe probes[] = {
        {1, "background", 0.5, 0.5, background},
        {1, "bar along the foot", 0.5, 0.97, bar},
        {1, "round logo", 0.9, 0.13, logo},
        {1, "the slide's own box", 0.24, 0.26, box},
        {2, "bar along the foot", 0.1, 0.97, bar},
        {2, "round logo", 0.9, 0.13, logo},
        {2, "the slide's own box", 0.63, 0.26, box},
        {2, "background where slide 1 has its box", 0.24, 0.26, background},
        {3, "round logo", 0.9, 0.13, logo},
    };
    // Each probe renders its page at 30 dpi into the prefix page<n>; page 1 is rendered four
    // times.
    for (const Probe& probe : probes) {
        const pdf_tools::RenderedPage page = pdf_tools::RenderPage(
            pdf, root / ("page" + std::to_string(probe.page)), {.page = probe.page, .dpi = 30});
        ASSERT_TRUE(page.ok) << page.output;
        const Rgb seen = ColourAt(page.image, probe.x, probe.y);
        EXPECT_TRUE(Near(seen, probe.expected))
            << "page " << probe.page << ", " << probe.where << ": " << Text(seen) << " where " << Text(probe.expected);
    }
}

}  // namespace
}  // namespace slidemint::testing
