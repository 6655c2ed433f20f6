// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/items/document_item.hpp"
#include "engine/items/image_item.hpp"
#include "engine/items/text_item.hpp"
#include "engine/metafile/metafile_state.hpp"
#include "platform/imaging/bitmap.hpp"

namespace slidemint {

class TveCustomDocumentEngine;
class EmfRecord;
class SystemFonts;
class SystemEnvironment;
enum TveRenderItem : std::uint8_t;

// Plays the records of an enhanced metafile into page items of an engine:
// keeps the drawing state the records build up, maps every coordinate into
// engine units and appends one item per drawing record to the current
// target. One processor serves one playback.
class TveMetafileProcessor {
public:
    TveMetafileProcessor(TveCustomDocumentEngine& engine, double originX, double originY);
    ~TveMetafileProcessor();
    TveMetafileProcessor(const TveMetafileProcessor&) = delete;
    TveMetafileProcessor& operator=(const TveMetafileProcessor&) = delete;

    // Measures text and tells symbol faces; without it widths are estimated
    // and a face is a symbol face when its character set says so.
    SystemFonts* Fonts = nullptr;
    // Playing a page's own canvas (text with current-position update then
    // anchors at the current position).
    bool PlayingPage = false;
    // Factors from the input resolution to the screen (ScreenPPI / InputXRes,
    // ScreenPPI / InputYRes). The scaled map modes always apply them; with
    // RescaleEveryMapMode the others do too, which is how a page's canvas is
    // brought to the page's size.
    double ResolutionX = 1.0;
    double ResolutionY = 1.0;
    bool RescaleEveryMapMode = false;
    // An extra scale applied before the origin (a metafile fitted into a
    // rectangle).
    double PlacementX = 1.0;
    double PlacementY = 1.0;
    // Cap on saved states (SAVEDC without RESTOREDC).
    std::size_t MaxSavedStates = 4096;

    // Plays every record. A metafile whose record structure is broken ends
    // playback with EInvalidMetafile (items made before stay); a record whose
    // fields do not fit it is skipped and noted in Warnings().
    void Play(std::span<const std::uint8_t> emf, const std::string& sourceName);

    const std::vector<std::string>& Warnings() const { return warnings_; }

    // ---- services for the record handlers -------------------------------------------
    TveMetafileState& State() { return state_; }
    const TveMetafileState& State() const { return state_; }
    TveCustomDocumentEngine& Engine() { return engine_; }
    // The engine's system environment (code page, screen resolution) and
    // its screen resolution.
    const SystemEnvironment& Environment() const;
    int ScreenResolution() const;
    bool Accepts(TveRenderItem kind) const;

    // Steps 1 to 3 of the mapping (world transform, map mode), then the
    // origin (step 4) when withOrigin.
    TvePoint Map(double x, double y, bool withOrigin = true) const;
    TveRect MapRect(double left, double top, double right, double bottom, bool withOrigin = true) const;
    // Factors that turn a logical length into engine units along x and y.
    double LengthScaleX() const;
    double LengthScaleY() const;
    double OriginX() const { return originX_; }
    double OriginY() const { return originY_; }

    void AppendItem(std::unique_ptr<TveDocumentItem> item);
    void AppendText(std::unique_ptr<TveTextItem> item);
    // The last item of the target when it is an image item this playback
    // made, with its picture; nullptr otherwise.
    TveImageItem* LastImageItem(Bitmap** picture);
    // Adds a band of rows below the picture of that last image item (the
    // bands are stacked once, when the picture is needed); returns the item
    // and the picture's rows, or nullptr when the last item is no such item.
    TveImageItem* AddBandToLastImage(Bitmap band, int* rows);
    // Counts pixel work (raster operations, stacking); a metafile whose
    // bitmaps need more than MaxPixelWork in all raises EMalformedRecord.
    void ChargePixelWork(std::int64_t pixels);
    std::int64_t MaxPixelWork = std::int64_t{1} << 29;
    // Appends an image item whose picture is registered in the image list
    // when playback ends.
    void AppendImage(std::unique_ptr<TveImageItem> item, Bitmap picture);
    bool TextTargetHasItems() const;

    void Warn(const EmfRecord& record, const std::string& what);

    // The object table (index = metafile object index - 1).
    TveGDIOBJ* ObjectAt(std::uint32_t metafileIndex);
    // The table entry for a creating record, grown as needed up to the
    // header's handle count; nullptr for an index outside it.
    TveGDIOBJ* ObjectForCreation(std::uint32_t metafileIndex);

    void SaveState();
    void RestoreState(std::int32_t relative);

    // Text measuring through Fonts (an estimate without it), screen pixels.
    double TextWidth(const std::u16string& text, const TFont& font) const;
    // Whether the face the font names draws the character (true without Fonts).
    bool HasCharacter(const TFont& font, char32_t character) const;
    double TextHeight(const std::u16string& text, const TFont& font) const;
    double FontAscent(const TFont& font) const;
    bool IsSymbolFace(const TFont& font) const;

private:
    void handle(const EmfRecord& record);
    void registerPictures();

    struct PendingPicture {
        TveImageItem* item;
        Bitmap picture;
        std::vector<Bitmap> bands;
        std::int64_t bandRows = 0;
    };
    PendingPicture* lastPending();
    void stack(PendingPicture& pending);

    TveCustomDocumentEngine& engine_;
    double originX_;
    double originY_;
    TveMetafileState state_;
    std::vector<TveGDIOBJ> objects_;
    std::uint32_t handleLimit_ = 0;
    std::vector<TveMetaState> savedStates_;
    std::vector<PendingPicture> pictures_;
    std::vector<std::string> warnings_;
    std::int64_t pixelWork_ = 0;
};

// The record handlers, one per family; each returns false for a record type
// that is not its own.
bool PlayMappingRecord(TveMetafileProcessor& player, const EmfRecord& record);
bool PlayObjectRecord(TveMetafileProcessor& player, const EmfRecord& record);
bool PlayShapeRecord(TveMetafileProcessor& player, const EmfRecord& record);
bool PlayPathRecord(TveMetafileProcessor& player, const EmfRecord& record);
bool PlayClipRecord(TveMetafileProcessor& player, const EmfRecord& record);
bool PlayTextRecord(TveMetafileProcessor& player, const EmfRecord& record);
bool PlayBitmapRecord(TveMetafileProcessor& player, const EmfRecord& record);

}  // namespace slidemint
