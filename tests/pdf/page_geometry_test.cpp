// SPDX-License-Identifier: GPL-2.0-or-later
// Page sizes and scaling as a viewer sees them, at two screen resolutions.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "pdf_test_support.hpp"
#include "tests/support/pdf_tools.hpp"

namespace slidemint {
namespace {

using pdf_test::PdfWriterTest;

// One page's settings. The first is applied before BeginDoc, and each later one before the NewPage
// that starts its page.
struct PageSetup {
    TvePaperSize paper;
    TvePrinterOrientation orientation;
    double width = 0;   // used with Custom, in the engine's unit
    double height = 0;
};

struct GeometryCase {
    const char* name;
    int screenPPI;
    TveUnitType unit;
    std::vector<PageSetup> pages;
    std::vector<pdf_tools::PageSize> expected;  // points
    const char* scaling;                        // the content's first operator
};

void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }

class PageGeometryTest : public PdfWriterTest, public ::testing::WithParamInterface<GeometryCase> {};

// Width and height are set only for Custom; the other papers take their size from the paper and
// orientation.
void ApplyPage(TvePDFEngine& engine, const PageSetup& setup) {
    TvePageSettings& page = engine.Page();
    page.SetPaperSize(setup.paper);
    page.SetOrientation(setup.orientation);
    if (setup.paper == TvePaperSize::Custom) {
        page.SetWidth(setup.width);
        page.SetHeight(setup.height);
    }
}

TEST_P(PageGeometryTest, ViewerSeesTheRequestedSizes) {
    const GeometryCase& c = GetParam();
    // This fixes the screen resolution for the engine created next.
    FixEnvironment(c.screenPPI);
    auto engine = MakeEngine();
    engine->SetMeasurementUnit(c.unit);
    // The input resolution is 96 in both directions in every case, so only the screen resolution
    // varies between cases.
    engine->InputXRes = 96;
    engine->InputYRes = 96;
    engine->Compression().Enabled = false;
    // BeginDoc starts page 1, so its settings must already be in place.
    ApplyPage(*engine, c.pages.front());
    engine->BeginDoc();
    for (std::size_t i = 1; i < c.pages.size(); ++i) {
        ApplyPage(*engine, c.pages[i]);
        engine->NewPage();
    }
    engine->EndDoc();

    const std::string bytes = pdf_test::ReadFile(PathOf());
    // The scaling text must follow "stream\r\n" directly, which means it is the content's first
    // operator.
    EXPECT_NE(bytes.find(std::string("stream\r\n") + c.scaling + "\r\n"), std::string::npos);
    SLIDEMINT_SKIP_UNLESS_TOOL("qpdf");
    EXPECT_TRUE(pdf_tools::QpdfCheckPasses(PathOf()));
    SLIDEMINT_SKIP_UNLESS_TOOL("pdfinfo");
    const pdf_tools::PdfInfo info = pdf_tools::ReadPdfInfo(PathOf());
    // info.raw shows the tool's output when the parse fails.
    ASSERT_TRUE(info.ok) << info.raw;
    ASSERT_EQ(info.pages, static_cast<int>(c.expected.size()));
    ASSERT_EQ(info.sizes.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        // Sizes may differ by up to 0.01 point.
        EXPECT_NEAR(info.sizes[i].width, c.expected[i].width, 0.01) << "page " << i + 1;
        EXPECT_NEAR(info.sizes[i].height, c.expected[i].height, 0.01) << "page " << i + 1;
    }
}

constexpr auto A4 = TvePaperSize::A4;
constexpr auto Custom = TvePaperSize::Custom;
constexpr auto Letter = TvePaperSize::Letter;

// Worked numbers: inches are multiplied by 72, so 4 by 3 gives 288 by 216. Pixels at 96 PPI give
// 640 × 72 / 96 = 480 and 480 × 0.75 = 360. At 120 PPI they give 640 × 72 / 120 = 384 and 288. The
// content scale of 1.2500 matches 120 over the input resolution of 96.
INSTANTIATE_TEST_SUITE_P(
    Pages, PageGeometryTest,
    ::testing::Values(
        GeometryCase{"A4PortraitAndLandscape", 96, muInches,
                     {{A4, poPortrait}, {A4, poLandscape}, {Letter, poPortrait}},
                     {{595.2744, 841.8888}, {841.8888, 595.2744}, {612, 792}},
                     "q 1.0000 0 0 1.0000 0 0 cm"},
        GeometryCase{"CustomInches", 96, muInches,
                     {{Custom, poPortrait, 4, 3}, {Custom, poPortrait, 10, 7.5}},
                     {{288, 216}, {720, 540}},
                     "q 1.0000 0 0 1.0000 0 0 cm"},
        GeometryCase{"PixelsAt96", 96, muPixels,
                     {{Custom, poPortrait, 640, 480}, {Custom, poPortrait, 1024, 768}},
                     {{480, 360}, {768, 576}},
                     "q 1.0000 0 0 1.0000 0 0 cm"},
        GeometryCase{"PixelsAt120", 120, muPixels,
                     {{Custom, poPortrait, 640, 480}, {A4, poLandscape}},
                     {{384, 288}, {841.8888, 595.2744}},
                     "q 1.2500 0 0 1.2500 0 0 cm"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace slidemint
