// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

#include "engine/drawing_tools.hpp"
#include "platform/fonts/system_fonts.hpp"

namespace slidemint {

// The font-layer request for a drawing font: family, bold, italic, character
// set, pitch and the character height in screen pixels from Size, at the
// given screen resolution (or the process's default one).
FontRequest FontRequestOf(const TFont& font);
FontRequest ScreenFontRequest(const TFont& font, int screenPPI);

// Measures text in engine units (screen pixels) through the font layer.
class TextMeasurer {
public:
    // `screenPPI` 0: the process's default resolution.
    explicit TextMeasurer(SystemFonts& fonts, int screenPPI = 0) : fonts_(fonts), screenPPI_(screenPPI) {}

    // 0 for an empty text.
    double width(const std::u16string& text, const TFont& font) const;
    // The same for a request made once, when one font measures many pieces.
    double width(const std::u16string& text, const FontRequest& font) const;
    double height(const std::u16string& text, const TFont& font) const;
    // The height of one line of text: the height of "W".
    double lineHeight(const TFont& font) const { return height(u"W", font); }

private:
    FontRequest requestOf(const TFont& font) const;

    SystemFonts& fonts_;
    int screenPPI_;
};

}  // namespace slidemint
