// SPDX-License-Identifier: GPL-2.0-or-later
// The metafile player: record loop, coordinate mapping, object table, saved
// states and the items it appends.

#include "engine/metafile/metafile_processor.hpp"

#include "engine/drawing/text_measurer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/custom_document_engine.hpp"
#include "engine/items/metafile_items.hpp"
#include "engine/metafile/emf_record_reader.hpp"
#include "engine/metafile/metafile_bitmap.hpp"
#include "engine/metafile/metafile_error.hpp"
#include "platform/fonts/system_fonts.hpp"

namespace slidemint {
namespace {

// Warn and SaveState stop adding messages once this many are held.
constexpr std::size_t maxWarnings = 100;
constexpr std::uint32_t headerRecord = 1;

// The font is requested at the screen's resolution. The pixel height is raised to at least 1, so a
// zero or tiny font still gives the font service a usable size.
FontRequest requestFor(const TFont& font, int screenPPI) {
    FontRequest request = ScreenFontRequest(font, screenPPI);
    request.pixelHeight = std::max(1, request.pixelHeight);
    return request;
}

}  // namespace

TveMetafileProcessor::TveMetafileProcessor(TveCustomDocumentEngine& engine, double originX, double originY)
    : engine_(engine), originX_(originX), originY_(originY) {}

TveMetafileProcessor::~TveMetafileProcessor() = default;

const SystemEnvironment& TveMetafileProcessor::Environment() const { return engine_.Environment(); }

int TveMetafileProcessor::ScreenResolution() const { return engine_.ScreenResolution(); }

bool TveMetafileProcessor::Accepts(TveRenderItem kind) const { return engine_.AcceptsItem(kind); }

void TveMetafileProcessor::Play(std::span<const std::uint8_t> emf, const std::string& sourceName) {
    // The reader's constructor checks the header and may throw before any record plays.
    EmfRecordReader reader(emf, sourceName);
    handleLimit_ = reader.handleCount();
    try {
        while (std::optional<EmfRecord> record = reader.next()) {
            try {
                // A malformed record only skips that record, with a warning. Play goes on with the
                // next one.
                handle(*record);
            } catch (const EMalformedRecord& malformed) {
                Warn(*record, malformed.what());
            }
        }
    } catch (...) {
        registerPictures();
        throw;
    }
    if (reader.endedWithoutEof()) {
        warnings_.push_back("The metafile " + sourceName + " ends without an EOF record");
        // Close the figures and any clipping as the EOF record would.
        AppendItem(std::make_unique<TveEOFItem>());
    }
    registerPictures();
}

void TveMetafileProcessor::handle(const EmfRecord& record) {
    // The header was already checked by the reader, and none of the handlers treat it.
    if (record.type() == headerRecord) return;
    // The handlers are tried in order until one returns true, so each record type is handled by
    // the first handler that knows it. Types no handler knows are passed over without a warning.
    PlayMappingRecord(*this, record) || PlayObjectRecord(*this, record) || PlayShapeRecord(*this, record) ||
        PlayPathRecord(*this, record) || PlayClipRecord(*this, record) || PlayTextRecord(*this, record) ||
        PlayBitmapRecord(*this, record);
}

void TveMetafileProcessor::Warn(const EmfRecord& record, const std::string& what) {
    // Past the cap, further messages are dropped, so a metafile full of bad records cannot grow
    // the list without end.
    if (warnings_.size() >= maxWarnings) return;
    warnings_.push_back("record " + std::to_string(record.index()) + " (type " + std::to_string(record.type()) +
                        ") at offset " + std::to_string(record.offset()) + " skipped: " + what);
}

// ---- coordinates -------------------------------------------------------------------------

TvePoint TveMetafileProcessor::Map(double x, double y, bool withOrigin) const {
    const TveXForm& w = state_.WorldTransform;
    // Logical coordinates pass through the world transform first.
    const double x1 = x * w.eM11 + y * w.eM21 + w.eDx;
    const double y1 = x * w.eM12 + y * w.eM22 + w.eDy;
    double x2, y2;
    // In a scaled map mode, the window-relative offset is scaled by the window-to-viewport ratio
    // and the resolution. Otherwise it is only shifted, with the resolution applied when
    // RescaleEveryMapMode is set.
    if (state_.ScaledMapMode()) {
        x2 = (x1 - state_.WindowOrigin.X) * state_.ScaleX * ResolutionX + state_.ViewportOrigin.X;
        y2 = (y1 - state_.WindowOrigin.Y) * state_.ScaleY * ResolutionY + state_.ViewportOrigin.Y;
    } else {
        x2 = x1 - state_.WindowOrigin.X + state_.ViewportOrigin.X;
        y2 = y1 - state_.WindowOrigin.Y + state_.ViewportOrigin.Y;
        if (RescaleEveryMapMode) {
            x2 *= ResolutionX;
            y2 *= ResolutionY;
        }
    }
    if (!withOrigin) return {x2, y2};
    // For example, x 10 under an identity world transform, zero origins, no rescaling, PlacementX
    // 2 and originX 5 maps to 25.
    return {x2 * PlacementX + originX_, y2 * PlacementY + originY_};
}

TveRect TveMetafileProcessor::MapRect(double left, double top, double right, double bottom, bool withOrigin) const {
    const TvePoint a = Map(left, top, withOrigin);
    // The two corners are mapped separately. A flipping transform can therefore leave left greater
    // than right.
    const TvePoint b = Map(right, bottom, withOrigin);
    return {a.X, a.Y, b.X, b.Y};
}

double TveMetafileProcessor::LengthScaleX() const {
    // A length scales like a coordinate difference: the map-mode factor with no origins, times the
    // world transform's diagonal entry and the placement. The absolute value keeps lengths
    // positive under flips.
    const double mode = state_.ScaledMapMode() ? state_.ScaleX * ResolutionX : (RescaleEveryMapMode ? ResolutionX : 1);
    return std::abs(state_.WorldTransform.eM11 * mode * PlacementX);
}

double TveMetafileProcessor::LengthScaleY() const {
    const double mode = state_.ScaledMapMode() ? state_.ScaleY * ResolutionY : (RescaleEveryMapMode ? ResolutionY : 1);
    return std::abs(state_.WorldTransform.eM22 * mode * PlacementY);
}

// ---- items -----------------------------------------------------------------------------------

void TveMetafileProcessor::AppendItem(std::unique_ptr<TveDocumentItem> item) {
    // With no target band the item is discarded.
    if (TveBandItem* target = engine_.TargetBandItem()) target->Items.push_back(std::move(item));
}

void TveMetafileProcessor::AppendText(std::unique_ptr<TveTextItem> item) { AppendItem(std::move(item)); }

bool TveMetafileProcessor::TextTargetHasItems() const {
    const TveBandItem* target = engine_.TargetBandItem();
    if (!target) return false;
    // A text item is found by its dynamic type anywhere among the target's items, not only the
    // last one.
    return std::any_of(target->Items.begin(), target->Items.end(),
                       [](const auto& item) { return dynamic_cast<const TveTextItem*>(item.get()) != nullptr; });
}

TveMetafileProcessor::PendingPicture* TveMetafileProcessor::lastPending() {
    const TveBandItem* target = engine_.TargetBandItem();
    if (!target || target->Items.empty() || pictures_.empty()) return nullptr;
    // A pending picture is reachable only while its image item is still the last item appended.
    // Any later item ends its chance to take bands.
    if (pictures_.back().item != target->Items.back().get()) return nullptr;
    return &pictures_.back();
}

void TveMetafileProcessor::stack(PendingPicture& pending) {
    if (pending.bands.empty()) return;
    // Stacking merges the waiting bands below the picture and clears them, so a second call does
    // nothing.
    pending.picture = StackBands(pending.picture, pending.bands);
    pending.bands.clear();
    pending.bandRows = 0;
}

TveImageItem* TveMetafileProcessor::LastImageItem(Bitmap** picture) {
    PendingPicture* pending = lastPending();
    if (!pending) return nullptr;
    // Bands are stacked first, so the caller sees the whole picture. The pointer refers into
    // pictures_, so it holds only until the next AppendImage or registerPictures.
    stack(*pending);
    *picture = &pending->picture;
    return pending->item;
}

TveImageItem* TveMetafileProcessor::AddBandToLastImage(Bitmap band, int* rows) {
    PendingPicture* pending = lastPending();
    if (!pending) return nullptr;
    // The total row count includes the picture, earlier bands and this band. For example, 100 rows
    // plus 50 earlier band rows plus a 30-row band give 180, which is returned through rows.
    const std::int64_t total = pending->picture.height() + pending->bandRows + band.height();
    // The pixel limit uses this band's width, because StackBands makes the stacked picture as wide
    // as the last band.
    if (total > (1 << 16) || total * band.width() > MaxMetafilePicturePixels)
        throw EMalformedRecord("the banded picture grows past " + std::to_string(MaxMetafilePicturePixels) + " pixels");
    // The band's pixels are charged before it is stored, so a refused band is never kept.
    ChargePixelWork(std::int64_t{band.width()} * band.height());
    pending->bandRows += band.height();
    pending->bands.push_back(std::move(band));
    *rows = static_cast<int>(total);
    return pending->item;
}

void TveMetafileProcessor::ChargePixelWork(std::int64_t pixels) {
    // Comparing against the remaining budget, instead of adding first, cannot overflow the 64-bit
    // counter.
    if (pixels > MaxPixelWork - pixelWork_)
        throw EMalformedRecord("the metafile's bitmaps need more than " + std::to_string(MaxPixelWork) +
                               " pixel operations");
    pixelWork_ += pixels;
}

void TveMetafileProcessor::AppendImage(std::unique_ptr<TveImageItem> item, Bitmap picture) {
    TveBandItem* target = engine_.TargetBandItem();
    if (!target) return;
    // The raw pointer is recorded before ownership moves into the band. The band then keeps the
    // item alive for registerPictures.
    pictures_.push_back({item.get(), std::move(picture), {}, 0});
    target->Items.push_back(std::move(item));
}

void TveMetafileProcessor::registerPictures() {
    for (PendingPicture& pending : pictures_) {
        stack(pending);
        // An empty picture leaves the item's image index as it was.
        if (pending.picture.empty()) continue;
        pending.item->ImageIndex = engine_.AddImage(TBitmap(std::move(pending.picture)));
    }
    // After this call, lastPending finds nothing, so no later band can join these pictures.
    pictures_.clear();
}

// ---- object table and saved states -------------------------------------------------------------

TveGDIOBJ* TveMetafileProcessor::ObjectAt(std::uint32_t metafileIndex) {
    // Metafile indices are 1-based. Index 0 and indices not yet created give nullptr.
    if (metafileIndex == 0 || metafileIndex > objects_.size()) return nullptr;
    return &objects_[metafileIndex - 1];
}

TveGDIOBJ* TveMetafileProcessor::ObjectForCreation(std::uint32_t metafileIndex) {
    // Index 0 is reserved for the metafile itself.
    if (metafileIndex == 0 || metafileIndex >= std::max<std::uint32_t>(handleLimit_, 1)) return nullptr;
    // The table grows on demand up to the index being created. Slots skipped over stay
    // default-constructed.
    if (metafileIndex > objects_.size()) objects_.resize(metafileIndex);
    return &objects_[metafileIndex - 1];
}

void TveMetafileProcessor::SaveState() {
    if (savedStates_.size() >= MaxSavedStates) {
        // Each ignored SAVEDC adds a message while the warning cap allows.
        if (warnings_.size() < maxWarnings)
            warnings_.push_back("more than " + std::to_string(MaxSavedStates) + " saved states; SAVEDC ignored");
        return;
    }
    savedStates_.push_back(state_.Save());
}

void TveMetafileProcessor::RestoreState(std::int32_t relative) {
    const auto count = static_cast<std::int64_t>(savedStates_.size());
    std::int64_t chosen = -1;
    // A negative value counts back from the newest state, and a positive one is an absolute
    // 1-based position. With 3 saved states, -1 chooses index 2 and 1 chooses index 0.
    if (relative < 0 && -static_cast<std::int64_t>(relative) <= count) chosen = count + relative;
    else if (relative > 0 && relative <= count) chosen = relative - 1;
    if (chosen >= 0) {
        state_.Restore(savedStates_[static_cast<std::size_t>(chosen)]);
        // The chosen state and every state above it are popped.
        savedStates_.resize(static_cast<std::size_t>(chosen));
    }
    // Even when no state matches, the clip is cleared and a reset item is appended, so drawing
    // after the restore starts unclipped.
    state_.ClipRect.reset();
    auto reset = std::make_unique<TveClipItem>();
    reset->Reset = true;
    AppendItem(std::move(reset));
}

// ---- fonts -----------------------------------------------------------------------------------------

double TveMetafileProcessor::TextWidth(const std::u16string& text, const TFont& font) const {
    if (Fonts) return Fonts->measureText(text, requestFor(font, ScreenResolution())).width;
    // Without a font service, each UTF-16 unit is taken as half the font's height in width.
    return 0.5 * std::abs(font.Height(ScreenResolution())) * static_cast<double>(text.size());
}

bool TveMetafileProcessor::HasCharacter(const TFont& font, char32_t character) const {
    // Without a font service, every character is assumed to be present.
    return !Fonts || Fonts->hasCharacter(requestFor(font, ScreenResolution()), character);
}

double TveMetafileProcessor::TextHeight(const std::u16string& text, const TFont& font) const {
    if (Fonts) return Fonts->measureText(text, requestFor(font, ScreenResolution())).height;
    // The estimates without a font service are 1.15 times the font height for line height, and 0.9
    // times it for ascent.
    return 1.15 * std::abs(font.Height(ScreenResolution()));
}

double TveMetafileProcessor::FontAscent(const TFont& font) const {
    if (Fonts) return Fonts->textMetrics(requestFor(font, ScreenResolution())).ascent;
    return 0.9 * std::abs(font.Height(ScreenResolution()));
}

bool TveMetafileProcessor::IsSymbolFace(const TFont& font) const {
    // Without a font service, only the font's own character set decides.
    if (!Fonts) return font.Charset == SYMBOL_CHARSET;
    FontRequest request = requestFor(font, ScreenResolution());
    // The face is requested with the symbol character set. It counts as a symbol face only when
    // the font service lists that set among the face's character sets.
    request.characterSet = SYMBOL_CHARSET;
    const std::vector<std::uint8_t> sets = Fonts->characterSets(request);
    return std::find(sets.begin(), sets.end(), SYMBOL_CHARSET) != sets.end();
}

}  // namespace slidemint
