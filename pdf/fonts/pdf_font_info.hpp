// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "engine/drawing_tools.hpp"
#include "platform/fonts/system_fonts.hpp"

namespace slidemint {

class SystemEnvironment;

// The two system values font measuring depends on, passed in so that tests
// produce the same numbers on every machine.
struct FontEnvironment {
    int screenPPI = 96;
    int systemCodePage = 1252;  // the ANSI code page

    // The screen resolution and code page of a system environment (code
    // pages without a number count as 1252).
    static FontEnvironment Of(const SystemEnvironment& system);
};

// How a font is known to the system: 0 a TrueType font in a character set
// its face offers, 1 a device font, 2 anything else (written as a standard
// font).
enum class TvePDFFontKind : std::uint8_t { TrueType = 0, DeviceFont = 1, StandardFont = 2 };

struct TvePDFFontBBox {
    int Left = -250;
    int Top = 900;
    int Right = 1000;
    int Bottom = -200;
};

// The metrics of a PDF font in thousandths of an em (the strikeout and
// underline values in points at the font's own size).
struct TvePDFFontInfo {
    static constexpr int kFirstChar = 32;
    static constexpr int kLastChar = 255;

    // A fresh record for the font (before measuring).
    explicit TvePDFFontInfo(const TFont& font, int screenPPI);

    int ObjectNumber = 0;
    std::array<int, kLastChar - kFirstChar + 1> Widths;  // byte codes 32..255
    int Flags = 0;
    TvePDFFontBBox FontBBox;
    int Ascent = 800;
    int Descent = -200;
    int CapHeight = 700;
    int AvgWidth = 576;
    int MaxWidth = 576;
    int StemV = 0;
    int ItalicAngle = 0;  // degrees
    int StrikeoutThickness = 0;
    int StrikeoutPosition = 0;
    int UnderlineThickness = 0;
    int UnderlinePosition = -1;
    TvePDFFontKind Kind = TvePDFFontKind::StandardFont;
    bool FixedPitch = false;
    // What the system reported of the face, for the choice of a standard font.
    std::uint8_t Family = 0;
    int Weight = 400;
};

// The system's request for a TFont at a pixel height.
FontRequest FontRequestOf(const TFont& font, int pixelHeight);

// Measures the font through the system at a size of 1000 points, so that
// widths and metrics come out in thousandths of an em. `subset`: the font
// program will be embedded as a subset (then a fixed-pitch font is measured
// character by character too).
TvePDFFontInfo MeasurePDFFont(const TFont& font, bool subset, SystemFonts& fonts, const FontEnvironment& environment);

}  // namespace slidemint
