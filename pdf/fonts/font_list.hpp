// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pdf/fonts/pdf_font.hpp"
#include "pdf/pdf_preferences.hpp"

namespace slidemint {

// The document's fonts in order of first use; a font's index i gives its
// resource name "/F" + i.
class FontList {
public:
    using NewObjectNumber = std::function<int()>;

    FontList(SystemFonts& fonts, FontEnvironment environment, TveTTFontEmbedding embedding,
             NewObjectNumber newObjectNumber);

    // The index of the listed font with the same name (exactly, and the
    // same Unicode name), character set, bold and italic; size, colour, underline and strikeout do not
    // count. A font not yet listed is measured, numbered and appended.
    int FindFont(const TFont& font);

    std::size_t size() const { return fonts_.size(); }
    bool empty() const { return fonts_.empty(); }
    TvePDFFont& operator[](std::size_t index) { return *fonts_.at(index); }
    const TvePDFFont& operator[](std::size_t index) const { return *fonts_.at(index); }

    // The entries of /Font in the shared resources: "/F0 7 0 R /F1 9 0 R ".
    std::string ResourceEntries() const;

    // The document's font programs, each face's read once: when a font is
    // made and again when it is embedded.
    FontProgramCache& Programs() { return programs_; }

private:
    FontProgramCache programs_;
    FontEnvironment environment_;
    TveTTFontEmbedding embedding_;
    NewObjectNumber newObjectNumber_;
    std::vector<std::unique_ptr<TvePDFFont>> fonts_;
};

}  // namespace slidemint
