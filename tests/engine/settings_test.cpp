// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "engine/doc_settings.hpp"
#include "test_support.hpp"

namespace slidemint {
namespace {

using testing::bitmapOf;
using testing::FixedEnvironment;
using testing::RecordingEngine;

// Deriving from FixedEnvironment pins the screen to 96 PPI and routes every error message box into
// messageBoxes, so settings values and refusal messages can be checked without touching the
// desktop.
class SettingsTest : public FixedEnvironment {};

// The seven values are background colour, background image, image display type, document info,
// page, preferences and measurement unit; linking must copy each of them into the engine.
TEST_F(SettingsTest, LinkingCopiesAllSevenValues) {
    TveDocSettings settings;
    settings.SetBackgroundColor(0x123456);
    TPicture picture;
    const TBitmap bitmap = bitmapOf(3, 3);
    picture.SetGraphic(&bitmap);
    settings.SetBackgroundImage(picture);
    settings.SetBackgroundImageDisplayType(dtTile);
    settings.DocInfo().SetAuthor(u"Ann");
    settings.Page().SetOrientation(poLandscape);
    settings.Preferences().SetShowSetupDialog(false);
    settings.Preferences().SetCalculateVariables(false);
    settings.SetMeasurementUnit(muMM);

    RecordingEngine engine;
    // The engine's ShowSetupDialog is set to true before linking, so the false read back
    // afterwards can only have come from the settings. The RecordingEngine constructor's own false
    // would not show that.
    engine.Preferences().SetShowSetupDialog(true);
    engine.SetSettings(&settings);
    EXPECT_EQ(engine.BackgroundColor(), 0x123456u);
    EXPECT_EQ(engine.BackgroundImage().width(), 3);
    EXPECT_EQ(engine.BackgroundImageDisplayType(), dtTile);
    EXPECT_EQ(engine.DocInfo().Author(), u"Ann");
    EXPECT_EQ(engine.Page().Orientation(), poLandscape);
    EXPECT_FALSE(engine.Preferences().ShowSetupDialog());
    EXPECT_FALSE(engine.Preferences().CalculateVariables());
    EXPECT_EQ(engine.MeasurementUnit(), muMM);
    // The page's unit factor follows the measurement unit copied in, not only the unit field
    // itself.
    EXPECT_DOUBLE_EQ(engine.Page().UnitFactor(), UnitFactor(muMM));
    // SetSettings also registers the engine with the settings, which is what lets later changes
    // reach it.
    EXPECT_EQ(settings.LinkedEngines(), std::vector<TveCustomDocumentEngine*>{&engine});
}

// A change on the settings reaches an engine only when the engine still holds the value the
// settings had before the change. An engine that diverged keeps its own value.
TEST_F(SettingsTest, ChangesFlowOnlyToEnginesHoldingTheOldValue) {
    TveDocSettings settings;
    RecordingEngine first;
    RecordingEngine second;
    settings.DocInfo().SetAuthor(u"A");
    first.SetSettings(&settings);
    second.SetSettings(&settings);
    // Second now holds "Z" while the settings still hold "A", so the next author change skips it.
    second.DocInfo().SetAuthor(u"Z");
    settings.DocInfo().SetAuthor(u"B");
    EXPECT_EQ(first.DocInfo().Author(), u"B");
    EXPECT_EQ(second.DocInfo().Author(), u"Z");

    second.DocInfo().SetTitle(u"t");
    settings.DocInfo().SetTitle(u"T");  // "t" differs from "" in letter case and length
    EXPECT_EQ(first.DocInfo().Title(), u"T");
    EXPECT_EQ(second.DocInfo().Title(), u"t");

    // These four changes are expected on both engines even though second diverged on author and
    // title, so the old-value rule is not applied to them.
    settings.SetBackgroundColor(0xFF);
    settings.Preferences().SetProcessAfterEachPage(true);
    settings.Preferences().SetCalculateVariables(false);  // never passed on
    settings.SetMeasurementUnit(muPoints);
    for (RecordingEngine* engine : {&first, &second}) {
        EXPECT_EQ(engine->BackgroundColor(), 0xFFu);
        EXPECT_TRUE(engine->Preferences().ProcessAfterEachPage());
        // The settings' CalculateVariables was set to false above, yet both engines keep true.
        EXPECT_TRUE(engine->Preferences().CalculateVariables());
        EXPECT_EQ(engine->MeasurementUnit(), muPoints);
    }
}

// Page values are compared by what the page reports, so a change follows only into engines whose
// page reported the same value as the settings.
TEST_F(SettingsTest, PageChangesFlowByTheirPublishedValues) {
    TveDocSettings settings;
    RecordingEngine first;
    RecordingEngine second;
    first.SetSettings(&settings);
    second.SetSettings(&settings);
    second.Page().SetPaperSize(TvePaperSize::Letter);
    settings.Page().SetPaperSize(TvePaperSize::A5);
    EXPECT_EQ(first.Page().PaperSize(), TvePaperSize::A5);
    EXPECT_EQ(second.Page().PaperSize(), TvePaperSize::Letter);

    settings.Page().SetPaperSize(TvePaperSize::Custom);  // first follows, second keeps Letter
    settings.Page().SetWidth(300);
    EXPECT_DOUBLE_EQ(first.Page().Width(), 300);
    // Second kept Letter, so its width stays the Letter width: 8.5 inches at the fixture's 96 PPI
    // in the constructor's muPixels is 816.
    EXPECT_DOUBLE_EQ(second.Page().Width(), 8.5 * 96);

    // Neither engine changed its left margin, so both held the settings' old margin and both take
    // 12.
    settings.Page().SetLeftMargin(12);
    EXPECT_DOUBLE_EQ(first.Page().LeftMargin(), 12);
    EXPECT_DOUBLE_EQ(second.Page().LeftMargin(), 12);
}

// The background image is handed on even to an engine that replaced its own image. Its 1×1 picture
// is overwritten by the shared 5×5 one.
TEST_F(SettingsTest, BackgroundImageIsGivenToEveryEngine) {
    TveDocSettings settings;
    RecordingEngine engine;
    engine.SetSettings(&settings);
    TPicture own;
    const TBitmap ownBitmap = bitmapOf(1, 1);
    own.SetGraphic(&ownBitmap);
    engine.SetBackgroundImage(own);
    TPicture shared;
    const TBitmap sharedBitmap = bitmapOf(5, 5);
    shared.SetGraphic(&sharedBitmap);
    settings.SetBackgroundImage(shared);
    EXPECT_EQ(engine.BackgroundImage().width(), 5);
}

// Relinking an engine to other settings removes it from the first settings' list, and destroying
// settings clears the pointer held by each engine still linked.
TEST_F(SettingsTest, UnlinkingAndDestructionClearTheLinks) {
    RecordingEngine kept;
    {
        TveDocSettings settings;
        RecordingEngine temporary;
        temporary.SetSettings(&settings);
        kept.SetSettings(&settings);
        EXPECT_EQ(settings.LinkedEngines().size(), 2u);
        TveDocSettings other;
        temporary.SetSettings(&other);
        EXPECT_EQ(settings.LinkedEngines(), std::vector<TveCustomDocumentEngine*>{&kept});
        EXPECT_EQ(other.LinkedEngines().size(), 1u);
    }
    // The inner settings were destroyed at the end of the block, so kept must no longer point at
    // them.
    EXPECT_EQ(kept.Settings(), nullptr);
}

// Assign must carry over each of the five document texts.
TEST_F(SettingsTest, DocInfoAssignCopiesEachText) {
    TveDocInfo source;
    source.SetAuthor(u"a");
    source.SetSubject(u"s");
    source.SetCreator(u"c");
    source.SetTitle(u"t");
    source.SetKeywords(u"k");
    TveDocInfo target;
    target.Assign(source);
    EXPECT_EQ(target.Author(), u"a");
    EXPECT_EQ(target.Subject(), u"s");
    EXPECT_EQ(target.Creator(), u"c");
    EXPECT_EQ(target.Title(), u"t");
    EXPECT_EQ(target.Keywords(), u"k");
}

// Assign copies the flags set through setters but not ActiveHyperLinks, which keeps the target's
// own value of true.
TEST_F(SettingsTest, PreferencesAssignCopiesOnlyTheBaseFlags) {
    TvePlainSheetPreferences source;
    source.SetOpenAfterCreate(false);
    source.SetOutputToUserStream(true);
    source.ActiveHyperLinks = false;
    TvePlainSheetPreferences target;
    target.Assign(source);
    EXPECT_FALSE(target.OpenAfterCreate());
    EXPECT_TRUE(target.OutputToUserStream());
    EXPECT_TRUE(target.ActiveHyperLinks);
}

// PickyEngine accepts only JPEG and BMP. For any other format it fills in the message and returns
// false, which the image settings turn into a refusal.
class PickyEngine : public RecordingEngine {
public:
    bool SupportsImageFormat(TveOutputImageFormat format, std::string& message) override {
        if (format == ifJPEG || format == ifBMP) return true;
        message = "The PDF Engine does not support image format";
        return false;
    }
};

// A refused format leaves the previous format in place and shows the engine's message once through
// the fixture's error handler.
TEST_F(SettingsTest, RefusedImageFormatShowsTheMessageAndKeepsTheOldValue) {
    PickyEngine engine;
    engine.ImageSettings().SetOutputImageFormat(ifJPEG);
    engine.ImageSettings().SetOutputImageFormat(ifPNG);
    EXPECT_EQ(engine.ImageSettings().OutputImageFormat(), ifJPEG);
    EXPECT_EQ(messageBoxes, std::vector<std::string>{"The PDF Engine does not support image format"});

    TveImageSettings loose;  // no engine: everything goes
    loose.SetOutputImageFormat(ifPNG);
    // Out-of-range quality is clamped on the loose settings: 500 is read back as 100.
    loose.SetJPEGQuality(500);
    loose.SetSourceDPI(300);
    loose.KeepAspectRatio = true;
    EXPECT_EQ(loose.OutputImageFormat(), ifPNG);
    EXPECT_EQ(loose.JPEGQuality(), 100);
    engine.ImageSettings().Assign(loose);  // through the setter: refused again
    EXPECT_EQ(engine.ImageSettings().OutputImageFormat(), ifJPEG);
    // Assign still copies the fields the engine does not veto, so DPI and aspect ratio arrive
    // while the format refusal adds a second message box.
    EXPECT_EQ(engine.ImageSettings().SourceDPI(), 300);
    EXPECT_TRUE(engine.ImageSettings().KeepAspectRatio);
    EXPECT_EQ(messageBoxes.size(), 2u);
}

}  // namespace
}  // namespace slidemint
