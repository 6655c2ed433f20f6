// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "pdf/pdf_dictionary.hpp"

namespace slidemint {

struct TvePDFResourceEntry {
    std::string Name;
    int ObjectNumber = 0;
};

// The document's named resources, all listed in its one shared resources
// dictionary: patterns and fonts in order of first use, image XObjects by
// image and variant, and the background picture. The dictionary is built
// from here alone, in a fixed order: colour space and patterns, fonts,
// ProcSet, XObjects.
class TvePDFResourceRegistry {
public:
    // Adds a pattern unless one of that name is listed; true when added.
    bool AddPattern(const std::string& name, int objectNumber);
    bool HasPattern(const std::string& name) const;
    const std::vector<TvePDFResourceEntry>& Patterns() const { return patterns_; }

    void AddFont(const std::string& name, int objectNumber);
    const std::vector<TvePDFResourceEntry>& Fonts() const { return fonts_; }

    // An image XObject; listed in the order of (image, variant).
    void AddImage(int imageIndex, int variantIndex, const std::string& name, int objectNumber);
    // A form XObject (a page taken from another PDF); listed after the
    // images in the order added.
    void AddForm(const std::string& name, int objectNumber);

    // A resource that an imported page's drawing uses where it stands in a
    // page's own content: its kind ("/Font", "/XObject", "/ExtGState",
    // "/ColorSpace", "/Pattern", "/Shading", "/Properties"), its name
    // without slash, and its object. Listed after the document's own of that
    // kind, in the order added; a name listed already is not listed again.
    void AddImported(const std::string& kind, const std::string& name, int objectNumber);

    // The background picture's XObject "Img0", or -1.
    void SetBackgroundImage(int objectNumber) { backgroundImage_ = objectNumber; }
    int BackgroundImage() const { return backgroundImage_; }

    // The shared resources dictionary.
    TvePDFDictionary Dictionary(int procSetObject) const;

    void Clear();

private:
    std::string ImportedEntries(const std::string& kind) const;

    std::vector<TvePDFResourceEntry> patterns_;
    std::vector<TvePDFResourceEntry> fonts_;
    std::map<std::pair<int, int>, TvePDFResourceEntry> images_;
    std::vector<TvePDFResourceEntry> forms_;
    std::map<std::string, std::vector<TvePDFResourceEntry>> imported_;
    int backgroundImage_ = -1;
};

}  // namespace slidemint
