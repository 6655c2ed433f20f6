// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <vector>

namespace slidemint {

// A file format the converter takes: its extension (lower case, with the
// dot) and what a file dialog calls it.
struct TPresentationFormat {
    std::string Extension;
    std::string Description;
};

// Every format the office suite opens as a presentation, PowerPoint 97-2003
// first: .ppt, .pps, .pptx, .ppsx, .pptm, .odp. Macros never run: decks are
// opened with macros off.
const std::vector<TPresentationFormat>& PresentationFormats();

// The file mask of all those formats, "*.ppt;*.pps;*.pptx;...", for a
// folder search.
const std::string& PresentationMask();

// True when the file name (the part after the last '/') has one of the
// formats' extensions, letter case ignored.
bool IsPresentationFile(const std::string& path);

}  // namespace slidemint
