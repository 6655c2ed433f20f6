// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The project's demo deck, saved by LibreOffice at build time in every
// presentation format the converter takes (target slidemint_demo_deck_formats).
// A test target that uses it defines SLIDEMINT_DEMO_DECKS as that folder.

namespace slidemint::test_support {

// The formats, in the order of the converter's list.
inline const std::vector<std::string>& DemoDeckExtensions() {
    static const std::vector<std::string> extensions = {".ppt", ".pps", ".pptx", ".ppsx", ".pptm", ".odp"};
    return extensions;
}

// The folder holding slidemint-demo.ppt, .pps, .pptx, .ppsx, .pptm and .odp,
// or an empty path when they were not made (no LibreOffice at build time).
inline std::filesystem::path DemoDeckFolder() {
#ifdef SLIDEMINT_DEMO_DECKS
    const std::filesystem::path folder = SLIDEMINT_DEMO_DECKS;
    for (const std::string& extension : DemoDeckExtensions())
        if (!std::filesystem::exists(folder / ("slidemint-demo" + extension))) return {};
    return folder;
#else
    return {};
#endif
}

// What every format of the demo deck holds: three slides of 720 x 540 points
// with these titles and notes.
inline const std::vector<std::string>& DemoDeckTitles() {
    static const std::vector<std::string> titles = {"Slidemint", "How a slide becomes a page", "Output options"};
    return titles;
}
inline const std::vector<std::string>& DemoDeckNotes() {
    static const std::vector<std::string> notes = {
        "Welcome. This deck was written by the Slidemint project to show a conversion.",
        "Each slide title appears in the PDF outline when table of contents is on.",
        "Notes like this one become a note annotation in the lower right corner."};
    return notes;
}

}  // namespace slidemint::test_support
