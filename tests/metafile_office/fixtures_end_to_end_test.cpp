// SPDX-License-Identifier: GPL-2.0-or-later
// The small fixtures through the office and the metafile player: rings and
// frames keep their holes on the rendered page, and a path of two figures
// is written as two subpaths.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/command_runner.hpp"
#include "tests/support/file_contents.hpp"
#include "tests/support/pdf_tools.hpp"

namespace slidemint::testing {
namespace {

namespace fs = std::filesystem;

// The option that sends slides through the office's metafiles and the
// engine's own player.
constexpr const char* kMetafileRoute = "--vector=metafile";

// A colour as three int channels, so Near can subtract them without unsigned wrap-around.
struct Rgb {
    int r = 0, g = 0, b = 0;
};

// A binary PPM picture (P6) as pdftoppm writes it.
class Picture {
public:
    // The header is read as four whitespace-separated tokens: magic, width, height and maximum
    // sample value. Any other magic or maximum leaves pixels_ empty, which ok() reports as false.
    explicit Picture(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::string magic;
        int depth = 0;
        in >> magic >> width_ >> height_ >> depth;
        // Skips the single whitespace byte after the maximum value; without it every pixel would
        // be read one byte late.
        in.get();
        if (magic != "P6" || depth != 255) return;
        // Three bytes per pixel, computed in size_t; for example, 100 x 50 pixels gives 15000
        // bytes.
        pixels_.resize(static_cast<std::size_t>(width_) * height_ * 3);
        in.read(reinterpret_cast<char*>(pixels_.data()), static_cast<std::streamsize>(pixels_.size()));
    }
    // Also false for an accepted header with zero width or height, because resize(0) leaves the
    // vector empty.
    bool ok() const { return !pixels_.empty(); }
    // The pixel at a point given as fractions of the page's width and height.
    Rgb at(double x, double y) const {
        // Fractions are truncated, so they are expected in [0, 1); 1.0 would index one past the
        // last column or row. For example, width 400 and x 0.075 gives column 30.
        const auto column = static_cast<std::size_t>(x * width_), row = static_cast<std::size_t>(y * height_);
        // Row-major RGB triples: row 2, column 30, width 400 gives (800 + 30) * 3 = 2490.
        const std::size_t i = (row * width_ + column) * 3;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }

private:
    // Taken from the header; pixels_ holds width_ * height_ RGB triples when ok().
    int width_ = 0, height_ = 0;
    std::vector<unsigned char> pixels_;
};

// Every channel must differ by less than 40. (230, 240, 250) is near kBackground, but (200, 0, 0)
// is not near kRed, because its red channel is 55 away.
bool Near(Rgb a, Rgb b) { return std::abs(a.r - b.r) < 40 && std::abs(a.g - b.g) < 40 && std::abs(a.b - b.b) < 40; }
// Formats a colour for failure messages only.
std::string Text(Rgb c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// The colour expected where a hole lets the page show through, as the probes below use it.
const Rgb kBackground{0xEE, 0xF3, 0xF8};
const Rgb kRed{0xFF, 0, 0};
const Rgb kBlue{0, 0, 0xFF};

// SetUp converts both decks in one run of the binary. Render then rasterises one of the resulting
// PDFs per call.
class MetafileFixturesEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        // With several names, "command -v" exits non-zero if any one is missing, so the test is
        // skipped instead of failing.
        if (test_support::RunCommand("command -v soffice pdftoppm qpdf").exitCode != 0)
            GTEST_SKIP() << "the office, pdftoppm or qpdf is not installed";
        // The process id and test name keep concurrent runs and different tests apart. The
        // remove_all that follows clears leftovers of an earlier run with the same name.
        root = fs::temp_directory_path() / ("slidemint-metafile-fixtures-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "in");
        fs::create_directories(root / "tmp");
        // The office opens flat documents by their content; the converter
        // takes presentations by their extension.
        for (const char* name : {"shapes-with-holes", "frame-of-two-polygons"})
            fs::copy_file(fs::path(SLIDEMINT_FIXTURES) / (std::string(name) + ".fodp"),
                          root / "in" / (std::string(name) + ".odp"));
        // Names one function for the leak sanitizer; passing the file through LSAN_OPTIONS keeps
        // leaks reported under it out of stderr.txt and the exit status checked below.
        std::ofstream(root / "lsan.supp") << "leak:cppu_detail_getUnoType\n";
        // One shell command sets TMPDIR, the sanitizer options and a 96 PPI screen for the
        // converter. It converts both decks into root/out, which is where Render looks for
        // <name>.pdf, and sends stderr to a file.
        const std::string command = "TMPDIR=" + test_support::ShellQuote((root / "tmp").string()) +
                                    " LSAN_OPTIONS=" +
                                    test_support::ShellQuote("suppressions=" + (root / "lsan.supp").string()) +
                                    " SLIDEMINT_SCREEN_PPI=96 " + SLIDEMINT_BINARY + " convert " + kMetafileRoute +
                                    " -q default -o " + test_support::ShellQuote((root / "out").string()) + " " +
                                    test_support::ShellQuote((root / "in/shapes-with-holes.odp").string()) + " " +
                                    test_support::ShellQuote((root / "in/frame-of-two-polygons.odp").string()) +
                                    " 2>" + test_support::ShellQuote((root / "stderr.txt").string());
        // std::system returns a wait status. The macros accept only a normal exit with code 0, so
        // a run killed by a signal also fails here.
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << test_support::ReadFile(root / "stderr.txt");
        // Any text at all on stderr fails the expectation, even when the exit code is 0.
        EXPECT_EQ(test_support::ReadFile(root / "stderr.txt"), "") << "every slide is drawn from its metafile";
    }
    void TearDown() override {
        // root stays empty when SetUp skips before assigning it, so nothing is removed then.
        if (!root.empty()) fs::remove_all(root);
    }

    // Renders the deck's PDF at 40 dpi into files prefixed root/name. A failed render is recorded
    // but still returned, so callers check ok().
    Picture Render(const std::string& name) {
        const pdf_tools::RenderedPage page =
            pdf_tools::RenderPage(root / "out" / (name + ".pdf"), root / name, {.dpi = 40});
        EXPECT_TRUE(page.ok) << page.output;
        return Picture(page.image);
    }

    fs::path root;
};

// Each probe checks one point: ring interiors must show the shape's colour and holes the
// background. The content stream must then hold one even-odd fill of at least two subpaths.
TEST_F(MetafileFixturesEndToEnd, RingsAndFramesKeepTheirHolesAndTwoFiguresAreTwoSubpaths) {
    struct Probe {
        const char* deck;
        const char* where;
        double x, y;
        Rgb expected;
    };
    // Places read off the office's own picture of each slide.
    const Probe probes[] = {
        {"shapes-with-holes", "ring of two circles", 0.075, 0.26, kRed},
        {"shapes-with-holes", "hole of the two circles", 0.195, 0.26, kBackground},
        {"shapes-with-holes", "ring shape", 0.5125, 0.26, kBlue},
        {"shapes-with-holes", "hole of the ring shape", 0.63, 0.26, kBackground},
        {"frame-of-two-polygons", "frame", 0.0625, 0.26, kRed},
        {"frame-of-two-polygons", "hole of the frame", 0.195, 0.26, kBackground},
    };
    // Each probe renders its deck again into the same prefix; shapes-with-holes is rendered four
    // times.
    for (const Probe& probe : probes) {
        const Picture picture = Render(probe.deck);
        ASSERT_TRUE(picture.ok()) << probe.deck;
        const Rgb seen = picture.at(probe.x, probe.y);
        EXPECT_TRUE(Near(seen, probe.expected))
            << probe.deck << ", " << probe.where << ": " << Text(seen) << " where " << Text(probe.expected);
    }

    // Both PDFs must pass qpdf's structural check.
    for (const char* deck : {"shapes-with-holes", "frame-of-two-polygons"})
        EXPECT_TRUE(pdf_tools::QpdfCheckPasses(root / "out" / (std::string(deck) + ".pdf"))) << deck;
    // The two circles: one path of two subpaths of curves, filled even-odd.
    const std::string content = pdf_tools::QpdfText(root / "out/shapes-with-holes.pdf").output;
    // Group 1 takes two or more figures, each a "x y m" followed lazily by characters other than
    // m, f, S, s, B, b and n. A figure therefore cannot run past another move or a painting
    // operator, and the match must end in an optional "h" and then "f*". For example, "10 20 m ...
    // c 50 20 m ... c h f*" matches.
    const std::regex path(R"(((?:[-0-9.]+ [-0-9.]+ m [^mfSsBbn]*?){2,})h? ?f\*)");
    std::smatch found;
    ASSERT_TRUE(std::regex_search(content, found, path)) << content.substr(0, 4000);
    const std::string figures = found.str(1);
    // Counts every 'c' in the matched figures; numbers hold no 'c'. At least 8 curve operators are
    // required, for example four per circle for the two circles.
    EXPECT_GE(std::count(figures.begin(), figures.end(), 'c'), 8) << figures;
}

}  // namespace
}  // namespace slidemint::testing
