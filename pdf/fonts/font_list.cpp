// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/fonts/font_list.hpp"

namespace slidemint {

namespace {

bool SameFont(const TFont& a, const TFont& b) {
    // Fonts match when name, Unicode name, character set, bold and italic agree; other style flags
    // and fields do not count.
    return a.Name == b.Name && a.UnicodeName == b.UnicodeName && a.Charset == b.Charset && a.Style.contains(fsBold) == b.Style.contains(fsBold) &&
           a.Style.contains(fsItalic) == b.Style.contains(fsItalic);
}

}  // namespace

FontList::FontList(SystemFonts& fonts, FontEnvironment environment, TveTTFontEmbedding embedding,
                   NewObjectNumber newObjectNumber)
    : programs_(fonts),
      environment_(environment),
      embedding_(embedding),
      newObjectNumber_(std::move(newObjectNumber)) {}

int FontList::FindFont(const TFont& font) {
    // The index returned is the font's /F number.
    for (std::size_t i = 0; i < fonts_.size(); ++i)
        if (SameFont(fonts_[i]->font(), font)) return static_cast<int>(i);
    // Whether the font is a subset is fixed by the list's embedding setting when the font is first
    // seen.
    const bool subset = embedding_ == TveTTFontEmbedding::etfSubset;
    // An object number is drawn only for a new font; a repeated font reuses its entry.
    fonts_.push_back(std::make_unique<TvePDFFont>(font, subset, newObjectNumber_(), programs_, environment_));
    return static_cast<int>(fonts_.size() - 1);
}

std::string FontList::ResourceEntries() const {
    std::string entries;
    for (std::size_t i = 0; i < fonts_.size(); ++i)
        entries += "/F" + std::to_string(i) + " " + std::to_string(fonts_[i]->info().ObjectNumber) + " 0 R ";
    return entries;
}

}  // namespace slidemint
