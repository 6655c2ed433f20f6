// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/viewer_preferences.hpp"

#include "pdf/pdf_format.hpp"

namespace slidemint {

namespace {

// Any mode without its own case, pmUseNone included, falls to the default "/UseNone"; the result
// is appended directly after the "/PageMode" key.
const char* PageModeName(TvePageMode mode) {
    switch (mode) {
        case TvePageMode::pmUseOutlines: return "/UseOutlines";
        case TvePageMode::pmUseThumbs: return "/UseThumbs";
        case TvePageMode::pmFullScreen: return "/FullScreen";
        default: return "/UseNone";
    }
}

// plOneColumn has no case of its own and reaches the default "/OneColumn", which is also the
// struct's default layout.
const char* PageLayoutName(TvePageLayout layout) {
    switch (layout) {
        case TvePageLayout::plSinglePage: return "/SinglePage";
        case TvePageLayout::plTwoColumnLeft: return "/TwoColumnLeft";
        case TvePageLayout::plTwoColumnRight: return "/TwoColumnRight";
        default: return "/OneColumn";
    }
}

// Consulted only when the page mode is full screen; nfspmUseNone and any other value give
// "/UseNone".
const char* NonFullScreenModeName(TveNonFullScreenPageMode mode) {
    switch (mode) {
        case TveNonFullScreenPageMode::nfspmUseOutlines: return "/UseOutlines";
        case TveNonFullScreenPageMode::nfspmUseThumbs: return "/UseThumbs";
        default: return "/UseNone";
    }
}

// Returns the style name with its options, pasted directly after "/S". teNone and any unlisted
// value give "/R", so every page gets a style.
const char* TransitionStyle(TveTransitionEffect effect) {
    using E = TveTransitionEffect;
    switch (effect) {
        case E::teSplitHorizontalInward: return "/Split/Dm/H/M/I";
        case E::teSplitHorizontalOutward: return "/Split/Dm/H/M/O";
        case E::teSplitVerticalInward: return "/Split/Dm/V/M/I";
        case E::teSplitVerticalOutward: return "/Split/Dm/V/M/O";
        case E::teBlindsHorizontal: return "/Blinds/Dm/H";
        case E::teBlindsVertical: return "/Blinds/Dm/V";
        case E::teBoxInward: return "/Box/M/I";
        case E::teBoxOutward: return "/Box/M/O";
        case E::teWipeLeftToRight: return "/Wipe/Di 0";
        case E::teWipeBottomToTop: return "/Wipe/Di 90";
        case E::teWipeRightToLeft: return "/Wipe/Di 180";
        case E::teWipeTopToBottom: return "/Wipe/Di 270";
        case E::teDissolve: return "/Dissolve";
        case E::teGlitterLeftToRight: return "/Glitter/Di 0";
        case E::teGlitterTopToBottom: return "/Glitter/Di 270";
        case E::teGlitterTopLeftToBottomRight: return "/Glitter/Di 315";
        default: return "/R";
    }
}

}  // namespace

std::string TveViewerPreferences::GetViewerEntries() const {
    std::string text = "/PageMode";
    text += PageModeName(PageMode);
    text += "/PageLayout";
    text += PageLayoutName(PageLayout);
    // The dictionary is always written, even with every flag false, which gives "<< >>". Each true
    // flag adds its key, and false flags are left out rather than written as false.
    text += "/ViewerPreferences <<";
    if (CenterWindow) text += "/CenterWindow true";
    if (FitWindow) text += "/FitWindow true";
    if (HideWindowUI) text += "/HideWindowUI true";
    // PDF spells these keys "/HideMenubar" and "/HideToolbar" with a lower-case b, unlike the
    // field names.
    if (HideMenuBar) text += "/HideMenubar true";
    if (HideToolBar) text += "/HideToolbar true";
    if (DisplayDocTitle) text += "/DisplayDocTitle true";
    // Example: full screen with CenterWindow and nfspmUseThumbs gives
    // "/PageMode/FullScreen/PageLayout/OneColumn/ViewerPreferences <</CenterWindow
    // true/NonFullScreenPageMode/UseThumbs >>". In any other page mode the non-full-screen mode is
    // ignored.
    if (PageMode == TvePageMode::pmFullScreen) {
        text += "/NonFullScreenPageMode";
        text += NonFullScreenModeName(NonFullScreenPageMode);
    }
    text += " >>";
    return text;
}

std::string TveViewerPreferences::GetTransitionEntries(std::int32_t duration,
                                                       TveTransitionEffect effect) {
    // The same text serves as /Dur (display time) and /D (transition time). For example, 5 with
    // teDissolve gives "/Dur 5/Trans <</Type/Trans/D 5/S/Dissolve >>".
    const std::string seconds = IntToStr(duration);
    return "/Dur " + seconds + "/Trans <</Type/Trans/D " + seconds + "/S" + TransitionStyle(effect) +
           " >>";
}

}  // namespace slidemint
