// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string_view>

namespace slidemint {

// Keys of the source's dictionaries that are not taken over: links into its
// page tree and structure, its metadata, and a stream's length (the writer
// writes its own). The same rule decides which objects are read and what is
// written.
inline bool IsDroppedKey(std::string_view key, bool streamDictionary) {
    if (streamDictionary && key == "/Length") return true;
    return key == "/Parent" || key == "/StructParent" || key == "/StructParents" || key == "/Metadata" ||
           key == "/PieceInfo";
}

// Further keys a link annotation loses: its page and its pop-up.
inline bool IsDroppedLinkKey(std::string_view key) {
    return IsDroppedKey(key, false) || key == "/P" || key == "/Popup" || key == "/Rect" || key == "/QuadPoints";
}

}  // namespace slidemint
