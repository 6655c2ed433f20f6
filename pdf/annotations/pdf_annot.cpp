// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/annotations/pdf_annot.hpp"

#include <array>

namespace slidemint {

const char* TextAnnotIconName(std::uint8_t icon) {
    static constexpr std::array<const char*, 7> kNames = {"Comment",      "Key",       "Note",  "Help",
                                                          "NewParagraph", "Paragraph", "Insert"};
    // An icon past the table's seven names, such as 9, falls back to index kNote and so gives
    // "Note" instead of reading past the array.
    return icon < kNames.size() ? kNames[icon] : kNames[TvePDFTextAnnot::kNote];
}

}  // namespace slidemint
