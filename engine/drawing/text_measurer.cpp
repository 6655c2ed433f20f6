// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/drawing/text_measurer.hpp"

#include <cstdlib>

#include "engine/units.hpp"

namespace slidemint {

FontRequest FontRequestOf(const TFont& font) { return ScreenFontRequest(font, ScreenPPI()); }

FontRequest ScreenFontRequest(const TFont& font, int screenPPI) {
    FontRequest request;
    // The Unicode family name is used whenever it is set, else the plain name.
    request.family = font.UnicodeName.empty() ? font.Name : font.UnicodeName;
    request.bold = font.Style.contains(fsBold);
    request.italic = font.Style.contains(fsItalic);
    request.characterSet = font.Charset;
    request.pitch = font.Pitch == fpFixed      ? FontPitchRequest::Fixed
                    : font.Pitch == fpVariable ? FontPitchRequest::Variable
                                               : FontPitchRequest::Default;
    // The absolute value makes a negative result of Height give the same pixel size as its
    // positive form.
    request.pixelHeight = std::abs(font.Height(screenPPI));
    return request;
}

double TextMeasurer::width(const std::u16string& text, const TFont& font) const {
    // Builds a fresh request on every call.
    return width(text, requestOf(font));
}

double TextMeasurer::width(const std::u16string& text, const FontRequest& font) const {
    if (text.empty()) return 0;
    return fonts_.measureText(text, font).width;
}

double TextMeasurer::height(const std::u16string& text, const TFont& font) const {
    // Empty text is measured as one blank, so an empty line still gets the font's line height.
    return fonts_.measureText(text.empty() ? u" " : text, requestOf(font)).height;
}

FontRequest TextMeasurer::requestOf(const TFont& font) const {
    // A zero or negative stored resolution falls back to the process default.
    return ScreenFontRequest(font, screenPPI_ > 0 ? screenPPI_ : ScreenPPI());
}

}  // namespace slidemint
