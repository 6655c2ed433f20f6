// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "engine/color.hpp"
#include "engine/flags.hpp"

namespace slidemint {

// The three drawing tools of the desktop graphics system, as values.

enum TFontStyle : std::uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TveFlags<TFontStyle>;

enum TFontPitch : std::uint8_t { fpDefault, fpVariable, fpFixed };

inline constexpr std::uint8_t ANSI_CHARSET = 0;
inline constexpr std::uint8_t DEFAULT_CHARSET = 1;
inline constexpr std::uint8_t SYMBOL_CHARSET = 2;

struct TFont {
    std::string Name = "Arial";     // face name, system code page
    // The face name in UTF-8 when the system code page cannot spell it (a
    // Japanese face name on a Western system, where Name holds "?" for its
    // letters); empty otherwise. Faces are looked up by it when it is set.
    std::string UnicodeName;
    int Size = 10;                  // points
    // The unrounded size in points of text played from a metafile, whose
    // recorded heights rarely come to whole points; 0 when unset. Only the
    // PDF text writer reads it (PointSize), for the size text is shown at
    // and its widths; everything else goes by Size.
    double ExactSize = 0;
    // The average character width in points a metafile's font asks for (its
    // LOGFONT width: a condensed or widened face), 0 for the face's own
    // width. Only the PDF text writer reads it, as a horizontal scale.
    double AverageWidth = 0;
    TColor Color = clBlack;
    std::uint8_t Charset = DEFAULT_CHARSET;
    TFontPitch Pitch = fpDefault;
    TFontStyles Style;

    // Height in pixels at a screen resolution (negative: character
    // height), as the desktop system derives it from Size; without one, at
    // the process's default ScreenPPI.
    int Height(int screenPPI) const;
    int Height() const;
    void SetHeight(int pixels, int screenPPI);
    void SetHeight(int pixels);

    // ExactSize when it is set, Size otherwise.
    double PointSize() const { return ExactSize > 0 ? ExactSize : Size; }

    bool operator==(const TFont&) const = default;
};

enum TPenStyle : std::uint8_t {
    psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame
};

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = psSolid;

    bool operator==(const TPen&) const = default;
};

enum TBrushStyle : std::uint8_t {
    bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;

    bool operator==(const TBrush&) const = default;
};

}  // namespace slidemint
