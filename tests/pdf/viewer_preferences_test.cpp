// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/viewer_preferences.hpp"

#include <gtest/gtest.h>

namespace slidemint {
namespace {

// With nothing set, the page mode is UseNone and the layout is OneColumn. The transition has a
// duration of 1 and the /R style, which is the teNone mapping.
TEST(ViewerPreferences, DefaultsWriteModeLayoutAndAnEmptyDictionary) {
    TveViewerPreferences preferences;
    EXPECT_EQ(preferences.GetViewerEntries(),
              "/PageMode/UseNone/PageLayout/OneColumn/ViewerPreferences << >>");
    EXPECT_EQ(TveViewerPreferences::GetTransitionEntries(preferences.PresentationMode.Duration,
                                                         preferences.PresentationMode.TransitionEffect),
              "/Dur 1/Trans <</Type/Trans/D 1/S/R >>");
}

TEST(ViewerPreferences, FullScreenConverterSettings) {
    TveViewerPreferences p;
    // The order of assignment differs from the order of output, so the expected string shows that
    // GetViewerEntries sets its own key order.
    p.HideToolBar = true;  // set in another order than written
    p.HideMenuBar = true;
    p.FitWindow = true;
    p.CenterWindow = true;
    p.PageMode = TvePageMode::pmFullScreen;
    p.NonFullScreenPageMode = TveNonFullScreenPageMode::nfspmUseThumbs;
    p.PageLayout = TvePageLayout::plTwoColumnLeft;
    // The flags appear alphabetically, with PDF's lowercase "bar" spelling, and
    // NonFullScreenPageMode comes last because PageMode is FullScreen.
    EXPECT_EQ(p.GetViewerEntries(),
              "/PageMode/FullScreen/PageLayout/TwoColumnLeft/ViewerPreferences <<"
              "/CenterWindow true/FitWindow true/HideMenubar true/HideToolbar true"
              "/NonFullScreenPageMode/UseThumbs >>");
    // HideWindowUI is expected to slot in between FitWindow and HideMenubar.
    p.HideWindowUI = true;
    EXPECT_NE(p.GetViewerEntries().find("/FitWindow true/HideWindowUI true/HideMenubar true"),
              std::string::npos);
}

// NonFullScreenPageMode is set in every case, but it is expected in the output only when the page
// mode is FullScreen.
TEST(ViewerPreferences, NonFullScreenModeOnlyWithFullScreen) {
    const struct {
        TvePageMode mode;
        TvePageLayout layout;
        const char* text;
    } cases[] = {
        {TvePageMode::pmUseThumbs, TvePageLayout::plSinglePage,
         "/PageMode/UseThumbs/PageLayout/SinglePage/ViewerPreferences << >>"},
        {TvePageMode::pmUseOutlines, TvePageLayout::plTwoColumnRight,
         "/PageMode/UseOutlines/PageLayout/TwoColumnRight/ViewerPreferences << >>"},
        {TvePageMode::pmFullScreen, TvePageLayout::plOneColumn,
         "/PageMode/FullScreen/PageLayout/OneColumn/ViewerPreferences <</NonFullScreenPageMode/UseThumbs >>"},
        {static_cast<TvePageMode>(9), static_cast<TvePageLayout>(9),
         "/PageMode/UseNone/PageLayout/OneColumn/ViewerPreferences << >>"},
    };
    for (const auto& c : cases) {
        TveViewerPreferences p;
        p.NonFullScreenPageMode = TveNonFullScreenPageMode::nfspmUseThumbs;
        p.PageMode = c.mode;
        p.PageLayout = c.layout;
        EXPECT_EQ(p.GetViewerEntries(), c.text);
    }
}

// The duration appears twice: as /Dur on the page and as /D inside the transition dictionary.
TEST(ViewerPreferences, EveryTransitionEffectHasItsStyle) {
    using E = TveTransitionEffect;
    const struct {
        E effect;
        const char* style;
    } cases[] = {
        {E::teNone, "/R"},
        {E::teSplitHorizontalInward, "/Split/Dm/H/M/I"},
        {E::teSplitHorizontalOutward, "/Split/Dm/H/M/O"},
        {E::teSplitVerticalInward, "/Split/Dm/V/M/I"},
        {E::teSplitVerticalOutward, "/Split/Dm/V/M/O"},
        {E::teBlindsHorizontal, "/Blinds/Dm/H"},
        {E::teBlindsVertical, "/Blinds/Dm/V"},
        {E::teBoxInward, "/Box/M/I"},
        {E::teBoxOutward, "/Box/M/O"},
        {E::teWipeLeftToRight, "/Wipe/Di 0"},
        {E::teWipeBottomToTop, "/Wipe/Di 90"},
        {E::teWipeRightToLeft, "/Wipe/Di 180"},
        {E::teWipeTopToBottom, "/Wipe/Di 270"},
        {E::teDissolve, "/Dissolve"},
        {E::teGlitterLeftToRight, "/Glitter/Di 0"},
        {E::teGlitterTopToBottom, "/Glitter/Di 270"},
        {E::teGlitterTopLeftToBottomRight, "/Glitter/Di 315"},
        {static_cast<E>(17), "/R"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TveViewerPreferences::GetTransitionEntries(2, c.effect),
                  std::string("/Dur 2/Trans <</Type/Trans/D 2/S") + c.style + " >>");
    }
    // A zero duration is still written out rather than left off.
    EXPECT_EQ(TveViewerPreferences::GetTransitionEntries(0, E::teDissolve),
              "/Dur 0/Trans <</Type/Trans/D 0/S/Dissolve >>");
}

}  // namespace
}  // namespace slidemint
