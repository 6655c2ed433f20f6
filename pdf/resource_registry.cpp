// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/resource_registry.hpp"

#include <algorithm>

#include "pdf/pdf_format.hpp"

namespace slidemint {

// Collects the named resources a document uses and renders them into one resources dictionary.
// Patterns and imported resources skip names already listed, while fonts and forms keep every
// addition. Images are keyed by (image, variant), so a repeat replaces the earlier entry and the
// map's key order decides where each image is listed. Dictionary only reads this state; Clear
// empties it and resets the background picture to -1.
bool TvePDFResourceRegistry::AddPattern(const std::string& name, int objectNumber) {
    if (HasPattern(name)) return false;
    patterns_.push_back({name, objectNumber});
    return true;
}

bool TvePDFResourceRegistry::HasPattern(const std::string& name) const {
    return std::any_of(patterns_.begin(), patterns_.end(), [&](const auto& p) { return p.Name == name; });
}

void TvePDFResourceRegistry::AddFont(const std::string& name, int objectNumber) {
    fonts_.push_back({name, objectNumber});
}

void TvePDFResourceRegistry::AddImage(int imageIndex, int variantIndex, const std::string& name,
                                      int objectNumber) {
    // A second call for the same pair overwrites that pair's name and object.
    images_[{imageIndex, variantIndex}] = {name, objectNumber};
}

void TvePDFResourceRegistry::AddForm(const std::string& name, int objectNumber) {
    forms_.push_back({name, objectNumber});
}

void TvePDFResourceRegistry::AddImported(const std::string& kind, const std::string& name, int objectNumber) {
    std::vector<TvePDFResourceEntry>& entries = imported_[kind];
    // Only the list of this kind is searched, so one name may appear under several kinds.
    if (std::none_of(entries.begin(), entries.end(), [&](const auto& entry) { return entry.Name == name; }))
        entries.push_back({name, objectNumber});
}

std::string TvePDFResourceRegistry::ImportedEntries(const std::string& kind) const {
    std::string text;
    const auto found = imported_.find(kind);
    // An unknown kind yields empty text, so callers can append the result without checking first.
    if (found == imported_.end()) return text;
    // Entries are concatenated with no separator between them: "/F1 5 0 R/F2 6 0 R".
    for (const auto& entry : found->second) text += "/" + entry.Name + " " + ObjectRef(entry.ObjectNumber);
    return text;
}

TvePDFDictionary TvePDFResourceRegistry::Dictionary(int procSetObject) const {
    TvePDFDictionary dictionary;
    if (!patterns_.empty()) {
        // With patterns present, the CSP colour space pairs /Pattern with DeviceRGB, and imported
        // colour spaces are merged into the same subdictionary.
        dictionary.Add("ColorSpace", " <</CSP [/Pattern /DeviceRGB]" + ImportedEntries("/ColorSpace") + ">>")
            .LineBreak();
        TvePDFDictionary named(TveDictionaryFraming::Inline);
        for (const auto& pattern : patterns_) named.Add(pattern.Name, " " + ObjectRef(pattern.ObjectNumber));
        named.AddEntries(ImportedEntries("/Pattern"));
        dictionary.Add("Pattern", " " + named.InlineText()).LineBreak();
    } else {
        // Without the document's own patterns, imported colour spaces and patterns get a
        // subdictionary only when some exist; kind + 1 drops the leading slash to form the key.
        for (const char* kind : {"/ColorSpace", "/Pattern"})
            if (imported_.count(kind))
                dictionary.Add(kind + 1, " <<" + ImportedEntries(kind) + ">>").LineBreak();
    }
    // A font entry appears when there are fonts of the document's own or imported ones.
    if (!fonts_.empty() || imported_.count("/Font")) {
        TvePDFDictionary named(TveDictionaryFraming::Inline);
        for (const auto& font : fonts_) named.Add(font.Name, " " + ObjectRef(font.ObjectNumber) + " ");
        named.AddEntries(ImportedEntries("/Font"));
        dictionary.Add("Font", " " + named.InlineText()).LineBreak();
    }
    for (const char* kind : {"/ExtGState", "/Shading", "/Properties"})
        if (imported_.count(kind)) dictionary.Add(kind + 1, " <<" + ImportedEntries(kind) + ">>").LineBreak();
    // ProcSet is always written, even when every other entry is absent.
    dictionary.Add("ProcSet", " " + ObjectRef(procSetObject));
    if (!images_.empty() || backgroundImage_ >= 0 || !forms_.empty() || imported_.count("/XObject")) {
        TvePDFDictionary named(TveDictionaryFraming::Inline);
        for (const auto& [key, image] : images_) named.Add(image.Name, " " + ObjectRef(image.ObjectNumber));
        for (const auto& form : forms_) named.Add(form.Name, " " + ObjectRef(form.ObjectNumber));
        named.AddEntries(ImportedEntries("/XObject"));
        // The background picture is added under the fixed name Img0, after all other XObjects.
        if (backgroundImage_ >= 0) named.AddEntries(" /Img0 " + ObjectRef(backgroundImage_));
        named.AddEntries(" ");
        // This entry comes last, so no line break follows it.
        dictionary.Add("XObject", " " + named.InlineText());
    }
    return dictionary;
}

void TvePDFResourceRegistry::Clear() {
    patterns_.clear();
    fonts_.clear();
    images_.clear();
    forms_.clear();
    imported_.clear();
    // -1 means no background picture, which is the value Dictionary tests against.
    backgroundImage_ = -1;
}

}  // namespace slidemint
