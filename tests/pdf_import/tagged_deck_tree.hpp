// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The logical structure of tests/fixtures/tagged-title-list-picture.fodp
// through the office's tagged export and the import of its pages, as poppler
// and pdf.js print it (tests/pdf_import/structure_readers.hpp).

#include <string>
#include <vector>

namespace slidemint::structure_readers {

inline constexpr const char* kTaggedDeck = "tagged-title-list-picture.fodp";
inline const std::vector<std::string> kTaggedDeckTitles = {"Quarterly harvest", "Orchard map"};
// The picture's shape title and description, as the office joins them.
inline constexpr const char* kTaggedDeckAlt = "Red orchard block - A red square marks the new orchard block";

// The office draws a list's bullet in its symbol font, whose character is
// U+F095 of the private use area, and marks it as the item's label.
inline constexpr const char* kBullet = "\xEF\x82\x95";

inline std::vector<std::string> TaggedDeckTree() {
    const std::string bullet = kBullet;
    return {
        "Document",
        "  Sect",
        "    H1",
        "      \"" + kTaggedDeckTitles[0] + "\"",
        "    Div",
        "      L",
        "        LI",
        "          Lbl",
        "            \"" + bullet + "\"",
        "          LBody",
        "            \"Apples doubled\"",
        "        LI",
        "          Lbl",
        "            \"" + bullet + "\"",
        "          LBody",
        "            \"Pears held steady\"",
        "  Sect",
        "    H1",
        "      \"" + kTaggedDeckTitles[1] + "\"",
        "    Figure",
        "      \"\"",
    };
}

}  // namespace slidemint::structure_readers
