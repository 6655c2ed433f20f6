// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "engine/page_settings.hpp"
#include "engine/units.hpp"
#include "test_support.hpp"

namespace slidemint {
namespace {

using testing::FixedEnvironment;
using testing::RecordingEngine;

class UnitsTest : public FixedEnvironment {};

TEST_F(UnitsTest, FactorsFollowTheScreenResolution) {
    struct Case {
        int ppi;
        TveUnitType unit;
        double factor;
    };
    // Each factor is internal pixels per unit: the PPI for an inch, PPI / 72 for a point, 2.83464
    // points for a millimetre and a twentieth of a point for a twip. A pixel is always 1.
    const Case cases[] = {
        {96, muPixels, 1.0},         {96, muInches, 96.0},       {96, muMM, 2.83464 * 96 / 72},
        {96, muPoints, 96.0 / 72},   {96, muTwips, 0.05 * 96 / 72}, {120, muPixels, 1.0},
        {120, muInches, 120.0},      {120, muPoints, 120.0 / 72},
    };
    for (const Case& c : cases) {
        // UnitFactor reads the current screen resolution, so changing it between cases changes the
        // factor.
        SystemEnvironment::current().setScreenPPI(c.ppi);
        EXPECT_DOUBLE_EQ(UnitFactor(c.unit), c.factor) << "ppi " << c.ppi << " unit " << int(c.unit);
    }
}

TEST_F(UnitsTest, PixelDrawingCoordinatesScaleFromTheInputResolution) {
    struct Case {
        int ppi;
        TveUnitType unit;
        int inputRes;
        double value;
        double internal;
    };
    const Case cases[] = {
        {96, muPixels, 96, 640, 640},   // pixels at 96 dpi on a 96 ppi screen
        {120, muPixels, 96, 640, 800},  // the same pixels on a 120 ppi screen
        {96, muPixels, 300, 300, 96},   // 300 dpi input: one inch
        {96, muInches, 300, 2, 192},    // other units ignore the input resolution
        {120, muPoints, 96, 72, 120},
    };
    for (const Case& c : cases) {
        SystemEnvironment::current().setScreenPPI(c.ppi);
        // Pixel values scale by screen PPI over input resolution, so 640 * 120 / 96 = 800 and 300
        // * 96 / 300 = 96. Any other unit is only multiplied by its factor: 2 * 96 = 192 and 72 *
        // 120 / 72 = 120.
        EXPECT_DOUBLE_EQ(DrawingToInternal(c.value, UnitFactor(c.unit), c.inputRes), c.internal);
    }
}

TEST_F(UnitsTest, PageLengthsUseTheFactorOnlyWhateverTheInputResolution) {
    SystemEnvironment::current().setScreenPPI(120);
    RecordingEngine engine;
    engine.InputXRes = 96;
    engine.Page().SetPaperSize(TvePaperSize::Custom);
    engine.Page().SetWidth(640);
    // Page lengths in pixels use the factor 1 and leave InputXRes aside, so 640 stays 640, where a
    // drawing coordinate would have become 640 * 120 / 96 = 800.
    EXPECT_DOUBLE_EQ(engine.Page().InternalWidth(), 640);

    engine.SetMeasurementUnit(muInches);
    EXPECT_DOUBLE_EQ(engine.Page().Width(), 640.0 / 120);  // stored values are not converted
    engine.Page().SetLeftMargin(0.5);
    // Setting a margin converts from the current unit: 0.5 inch * 120 = 60 internal, which reads
    // back as 0.5.
    EXPECT_DOUBLE_EQ(engine.Page().Geometry().LeftMargin, 60);
    EXPECT_DOUBLE_EQ(engine.Page().LeftMargin(), 0.5);
}

class PageSettingsTest : public FixedEnvironment {};

TEST_F(PageSettingsTest, NamedSizesComeFromThePaperTable) {
    struct Case {
        TvePaperSize size;
        double widthInches;
        double heightInches;
    };
    const Case cases[] = {
        {TvePaperSize::Letter, 8.5, 11},          {TvePaperSize::Ledger, 17, 11},
        {TvePaperSize::A3, 11.6929, 16.5354},     {TvePaperSize::A4, 8.2677, 11.6929},
        {TvePaperSize::EnvB6, 6.9291, 4.9212},    {TvePaperSize::FanfoldUS, 14.875, 11},
        {TvePaperSize::ISOB4, 9.8425, 13.8976},
    };
    for (const Case& c : cases) {
        TvePageSettings page;
        page.SetPaperSize(c.size);
        // Lengths come out as the table's inches times 96, e.g. Letter 8.5 * 96 = 816. Ledger,
        // EnvB6 and FanfoldUS are stored wider than high and are taken as stored.
        EXPECT_DOUBLE_EQ(page.InternalWidth(), c.widthInches * 96) << int(c.size);
        EXPECT_DOUBLE_EQ(page.InternalHeight(), c.heightInches * 96) << int(c.size);
    }
}

TEST_F(PageSettingsTest, LandscapeA4ExchangesWidthAndHeight) {
    TvePageSettings page;
    // A new page is A4 portrait: 8.2677 * 96 = 793.6992 wide and 11.6929 * 96 = 1122.5184 high.
    EXPECT_NEAR(page.Width(), 793.6992, 1e-9);
    page.SetOrientation(poLandscape);
    EXPECT_NEAR(page.Width(), 1122.5184, 1e-9);
    EXPECT_NEAR(page.Height(), 793.6992, 1e-9);
    page.SetOrientation(poLandscape);  // no change, no exchange
    EXPECT_NEAR(page.Width(), 1122.5184, 1e-9);
    page.SetPaperSize(TvePaperSize::Letter);  // a named size keeps the orientation
    // Letter's 11 inches become the width because the page stays landscape.
    EXPECT_DOUBLE_EQ(page.Width(), 11 * 96);
}

TEST_F(PageSettingsTest, WidthAndHeightChangeOnlyForCustomPaper) {
    TvePageSettings page;
    // A4 is a named size, so this width is ignored.
    page.SetWidth(500);
    EXPECT_NEAR(page.Width(), 793.6992, 1e-9);
    page.SetPaperSize(TvePaperSize::Custom);
    EXPECT_NEAR(page.Width(), 793.6992, 1e-9);  // Custom keeps the size
    page.SetWidth(500);
    page.SetHeight(300);
    EXPECT_DOUBLE_EQ(page.Width(), 500);
    EXPECT_DOUBLE_EQ(page.Height(), 300);
}

TEST_F(PageSettingsTest, AssignCopiesEverythingButOwnerAndFactor) {
    TvePageSettings source;
    source.SetPaperSize(TvePaperSize::Custom);
    source.SetWidth(400);
    source.SetTopMargin(10);
    source.SetFooterHeight(20);
    source.SetBinNumber(3);
    TvePageSettings target;
    target.SetUnitFactor(2.0);
    target.Assign(source);
    EXPECT_EQ(target.PaperSize(), TvePaperSize::Custom);
    EXPECT_DOUBLE_EQ(target.InternalWidth(), 400);
    EXPECT_DOUBLE_EQ(target.Geometry().TopMargin, 10);
    EXPECT_DOUBLE_EQ(target.Geometry().FooterHeight, 20);
    EXPECT_EQ(target.BinNumber(), 3);
    // The factor 2 set on target before Assign survives it, so the copied internal width 400 reads
    // as 400 / 2 = 200.
    EXPECT_DOUBLE_EQ(target.UnitFactor(), 2.0);
    EXPECT_DOUBLE_EQ(target.Width(), 200);
}

TEST_F(PageSettingsTest, DrawingAreaForEveryReferencePointAndBand) {
    RecordingEngine engine;
    TvePageSettings& page = engine.Page();
    page.SetPaperSize(TvePaperSize::Custom);
    page.SetWidth(1000);
    page.SetHeight(800);
    page.SetLeftMargin(10);
    page.SetRightMargin(20);
    page.SetTopMargin(30);
    page.SetBottomMargin(40);
    page.SetHeaderHeight(50);
    page.SetFooterHeight(60);
    engine.BeginDoc();

    // Areas are left, top, right, bottom on a 1000 x 800 page. Right is 1000 - 20 = 980 in every
    // case here. rpPage drops only the left and top margins and keeps the bottom at 800 - 40 =
    // 760.
    engine.SetReferencePoint(rpPage);
    EXPECT_EQ(engine.DrawingArea(), (TveRect{0, 0, 980, 760}));
    engine.SetReferencePoint(rpMargin);
    EXPECT_EQ(engine.DrawingArea(), (TveRect{10, 30, 980, 760}));
    // rpBand also leaves out the header and footer: top 30 + 50 = 80, bottom 760 - 60 = 700.
    engine.SetReferencePoint(rpBand);
    EXPECT_EQ(engine.DrawingArea(), (TveRect{10, 80, 980, 700}));
    // While the header is open, the area is the header itself, from the top margin 30 down to 80.
    engine.BeginHeader();
    EXPECT_EQ(engine.DrawingArea(), (TveRect{10, 30, 980, 80}));
    engine.EndHeader();
    // The footer runs from 700 down to the bottom margin line at 760.
    engine.BeginFooter();
    EXPECT_EQ(engine.DrawingArea(), (TveRect{10, 700, 980, 760}));
    engine.EndFooter();
    // Background and foreground span the whole margin box, header and footer included.
    engine.BeginBackground();
    EXPECT_EQ(engine.DrawingArea(), (TveRect{10, 30, 980, 760}));
    engine.EndBackground();
    engine.BeginForeground();
    EXPECT_EQ(engine.DrawingArea(), (TveRect{10, 30, 980, 760}));
    engine.EndForeground();
    // Once each band is closed, the target is the page again.
    EXPECT_EQ(engine.TargetBand(), bkPage);
    engine.EndDoc();
}

}  // namespace
}  // namespace slidemint
