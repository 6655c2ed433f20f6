// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/drawing_tools.hpp"
#include "engine/geometry.hpp"
#include "platform/imaging/bitmap.hpp"

namespace slidemint {

// A 2-D affine transform as metafiles store it.
struct TveXForm {
    double eM11 = 1, eM12 = 0, eM21 = 0, eM22 = 1, eDx = 0, eDy = 0;

    // This transform applied first, then `after`.
    TveXForm then(const TveXForm& after) const {
        return {eM11 * after.eM11 + eM12 * after.eM21, eM11 * after.eM12 + eM12 * after.eM22,
                eM21 * after.eM11 + eM22 * after.eM21, eM21 * after.eM12 + eM22 * after.eM22,
                eDx * after.eM11 + eDy * after.eM21 + after.eDx, eDx * after.eM12 + eDy * after.eM22 + after.eDy};
    }
    bool operator==(const TveXForm&) const = default;
};

enum TveGDIObjectKind : std::uint8_t { gkPen = 0, gkBrush = 1, gkFont = 2, gkPalette = 3, gkEmpty = 4 };

// An entry of a metafile's object table.
struct TveGDIOBJ {
    TveGDIObjectKind Kind = gkEmpty;
    TPen Pen;
    TBrush Brush;
    TFont Font;
    int FontEscapement = 0;            // tenths of a degree
    std::optional<Bitmap> BrushBitmap;  // pattern brushes
    std::vector<std::uint32_t> Palette;
};

// The poly fill modes: ALTERNATE fills by the even-odd rule, WINDING by
// the nonzero rule; any other value is read as ALTERNATE.
constexpr int kAlternateFill = 1;
constexpr int kWindingFill = 2;

enum TveTextVertical : std::uint8_t { tvNone, tvTop, tvBaseline, tvBottom };
enum TveTextHorizontal : std::uint8_t { thLeft, thCenter, thRight };

// What SAVEDC keeps and RESTOREDC brings back.
struct TveMetaState {
    TFont Font;
    int FontEscapement = 0;
    bool SymbolFont = false;
    TBrush Brush;
    TPen Pen;
    int BackgroundMode = 2;
    int MapMode = 0;
    TveXForm WorldTransform;
    TvePoint WindowOrigin, WindowExtent{1, 1};
    TvePoint ViewportOrigin, ViewportExtent{1, 1};
    int PolyFillMode = kAlternateFill;
};

// The drawing state that a metafile's records build up.
struct TveMetafileState {
    int BackgroundMode = 2;  // OPAQUE
    TColor BackgroundColor = clWhite;
    TColor TextColor = clBlack;
    int MapMode = 0;
    double MiterLimit = 10.0;
    // ALTERNATE (even-odd): metafiles that never set a fill mode rely on
    // it, and their rings and frames keep their holes.
    int PolyFillMode = kAlternateFill;
    int Rop2 = 0;
    int StretchMode = 0;
    int IcmMode = 0;
    TveTextVertical TextVertical = tvNone;
    TveTextHorizontal TextHorizontal = thLeft;
    bool UpdateCurrentPosition = false;
    TPen Pen;
    TBrush Brush;
    TFont Font;
    int FontEscapement = 0;
    std::vector<std::uint32_t> Palette;
    bool SymbolFont = false;
    TveXForm WorldTransform;
    TvePoint WindowOrigin, WindowExtent{1, 1};
    TvePoint ViewportOrigin, ViewportExtent{1, 1};
    double ScaleX = 1.0, ScaleY = 1.0;
    TvePoint CurrentPosition;
    double RunningAdvance = 0;  // text written with current-position update
    std::optional<TveRect> ClipRect;
    std::string CommentName;

    bool AlternateFill() const { return PolyFillMode != kWindingFill; }
    bool ScaledMapMode() const { return MapMode == 7 || MapMode == 8; }
    void RecomputeScales() {
        ScaleX = WindowExtent.X != 0 ? ViewportExtent.X / WindowExtent.X : 1.0;
        ScaleY = WindowExtent.Y != 0 ? ViewportExtent.Y / WindowExtent.Y : 1.0;
    }
    TveMetaState Save() const {
        return {Font, FontEscapement, SymbolFont, Brush, Pen, BackgroundMode, MapMode, WorldTransform,
                WindowOrigin, WindowExtent, ViewportOrigin, ViewportExtent, PolyFillMode};
    }
    void Restore(const TveMetaState& s) {
        Font = s.Font;
        FontEscapement = s.FontEscapement;
        SymbolFont = s.SymbolFont;
        Brush = s.Brush;
        Pen = s.Pen;
        BackgroundMode = s.BackgroundMode;
        MapMode = s.MapMode;
        WorldTransform = s.WorldTransform;
        WindowOrigin = s.WindowOrigin;
        WindowExtent = s.WindowExtent;
        ViewportOrigin = s.ViewportOrigin;
        ViewportExtent = s.ViewportExtent;
        PolyFillMode = s.PolyFillMode;
        RecomputeScales();
    }
};

}  // namespace slidemint
