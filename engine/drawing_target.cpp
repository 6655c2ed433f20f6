// SPDX-License-Identifier: GPL-2.0-or-later
// Bands, drawing area, coordinate conversion and saved engine states.

#include "engine/custom_document_engine.hpp"
#include "engine/engine_state.hpp"

namespace slidemint {

// ---- coordinates ----------------------------------------------------------------

double TveCustomDocumentEngine::ToInternalX(double x) const { return DrawingToInternal(x, unitFactor_, InputXRes, ScreenResolution()); }

// Converts a vertical length by InputYRes, where ToInternalX uses InputXRes; both give
// screen-resolution engine units and add no area offset, which callers such as DrawImage add
// themselves.
double TveCustomDocumentEngine::ToInternalY(double y) const { return DrawingToInternal(y, unitFactor_, InputYRes, ScreenResolution()); }

// True only while a document is open, the engine's capability bits include the kind's bit and the
// kind is in ItemsToRender; failing any one of the three refuses the item.
bool TveCustomDocumentEngine::AcceptsItem(TveRenderItem kind) const {
    // Indexed by kind, so the order here has to match TveRenderItem's values and kind must be
    // below three.
    static constexpr std::uint16_t capabilityBits[] = {capability::AcceptsText, capability::AcceptsImages,
                                                      capability::AcceptsShapes};
    return documentOpen_ && (engineCapabilities_ & capabilityBits[kind]) && ItemsToRender.contains(kind);
}

// Half-open: the left and top edges count as inside, the right and bottom edges do not, so with
// Left 0 and Right 100, x = 100 is outside.
bool TveCustomDocumentEngine::InsideArea(double x, double y) const {
    return area_.Left <= x && x < area_.Right && area_.Top <= y && y < area_.Bottom;
}

// ---- target and drawing area -------------------------------------------------------

void TveCustomDocumentEngine::selectTarget(TveBandKind band) {
    // Every band other than bkPage maps to bands_[band - 1], so bkPage must come before the other
    // bands and they must be numbered in the order of bands_.
    targetBand_ = band;
    target_ = band == bkPage ? static_cast<TveBandItem*>(pageAt(currentPage_)) : &bands_[band - 1];
    // Each band has its own drawing area, so it is recomputed on every switch.
    recomputeArea();
}

namespace {

// The drawing area of a page with geometry g for a reference point and band.
TveRect areaOf(const TvePageGeometry& g, TveReferencePoint referencePoint, TveBandKind band) {
    // Right and bottom are page coordinates less the margins and are shared by every case below.
    const double right = g.Width - g.RightMargin;
    const double bottom = g.Height - g.BottomMargin;
    // rpPage starts at the page corner but still stops at the right and bottom margins.
    if (referencePoint == rpPage) return {0, 0, right, bottom};
    if (referencePoint == rpMargin) return {g.LeftMargin, g.TopMargin, right, bottom};
    // Body band, between header and footer: with Height 1000, TopMargin 50, HeaderHeight 100,
    // BottomMargin 50 and FooterHeight 80, top is 150 and bottom 870.
    if (band == bkPage) return {g.LeftMargin, g.TopMargin + g.HeaderHeight, right, bottom - g.FooterHeight};
    if (band == bkHeader) return {g.LeftMargin, g.TopMargin, right, g.TopMargin + g.HeaderHeight};
    if (band == bkFooter) {
        const double footerTop = bottom - g.FooterHeight;
        // footerTop + FooterHeight equals bottom, so the footer ends at the bottom margin.
        return {g.LeftMargin, footerTop, right, footerTop + g.FooterHeight};
    }
    // Background, foreground and any other band cover the whole margin box.
    return {g.LeftMargin, g.TopMargin, right, bottom};
}

}  // namespace

void TveCustomDocumentEngine::recomputeArea() {
    area_ = areaOf(CurrentPageSettings().Geometry(), referencePoint_, targetBand_);
}

// Uses page_, the settings the next page will get, rather than the current page's, and always the
// body band whatever the target is.
TveRect TveCustomDocumentEngine::bodyAreaOfNextPage() const {
    return areaOf(page_.Geometry(), referencePoint_, bkPage);
}

// ---- bands -------------------------------------------------------------------------------

#define SLIDEMINT_BAND_SELECTION(Name, band)                         \
    void TveCustomDocumentEngine::Begin##Name() {                     \
        if (documentOpen_) selectTarget(band);                         \
    }                                                                  \
    void TveCustomDocumentEngine::End##Name() {                       \
        if (documentOpen_) selectTarget(bkPage);                       \
    }

// Each Begin selects its band and each End returns to the page; both do nothing while no document
// is open, and End does not check which band was begun.
SLIDEMINT_BAND_SELECTION(Header, bkHeader)
SLIDEMINT_BAND_SELECTION(Footer, bkFooter)
SLIDEMINT_BAND_SELECTION(Background, bkBackground)
SLIDEMINT_BAND_SELECTION(Foreground, bkForeground)

#undef SLIDEMINT_BAND_SELECTION

// ---- engine states -----------------------------------------------------------------------

TveEngineState TveCustomDocumentEngine::captureState() const {
    // Page border, frame and document information are not part of a saved state.
    return TveEngineState{font_, pen_, brush_, imageSettings_, textFormatting_, tableSettings_, page_, textEffects_};
}

void TveCustomDocumentEngine::applyState(const TveEngineState& state) {
    font_ = state.Font;
    pen_ = state.Pen;
    brush_ = state.Brush;
    // Image settings and page go through Assign; for image settings the output format passes the
    // owning engine's check again and can be refused.
    imageSettings_.Assign(state.ImageSettings);
    textFormatting_ = state.TextFormatting;
    tableSettings_ = state.TableSettings;
    page_.Assign(state.Page);
    textEffects_ = state.TextEffects;
}

// Returns the new state's index (0 for the first) or -1 without an open document; states are only
// removed by ClearEngineStates, so indices stay valid until then.
int TveCustomDocumentEngine::SaveEngineState() {
    if (!documentOpen_) return -1;
    states_.push_back(captureState());
    return static_cast<int>(states_.size()) - 1;
}

void TveCustomDocumentEngine::RestoreEngineState(int index) {
    if (!documentOpen_) return;
    // -1 means the latest: with three states last is 2, so -1 and 0..2 are accepted while -2 or 3
    // report EInvalidEngineState; with no states last is -1 and every index fails.
    const int last = static_cast<int>(states_.size()) - 1;
    const int chosen = index == -1 ? last : index;
    if (index < -1 || chosen < 0 || chosen > last) {
        ReportError<EInvalidEngineState>();
        return;
    }
    // The state stays in the list and can be restored again.
    applyState(states_[static_cast<std::size_t>(chosen)]);
}

void TveCustomDocumentEngine::ClearEngineStates() {
    if (documentOpen_) states_.clear();
}

}  // namespace slidemint
