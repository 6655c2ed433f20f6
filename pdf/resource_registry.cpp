// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/resource_registry.hpp"

#include <algorithm>

#include "pdf/pdf_format.hpp"

namespace slidemint {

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
    images_[{imageIndex, variantIndex}] = {name, objectNumber};
}

void TvePDFResourceRegistry::AddForm(const std::string& name, int objectNumber) {
    forms_.push_back({name, objectNumber});
}

TvePDFDictionary TvePDFResourceRegistry::Dictionary(int procSetObject) const {
    TvePDFDictionary dictionary;
    if (!patterns_.empty()) {
        dictionary.Add("ColorSpace", " <</CSP [/Pattern /DeviceRGB]>>").LineBreak();
        TvePDFDictionary named(TveDictionaryFraming::Inline);
        for (const auto& pattern : patterns_) named.Add(pattern.Name, " " + ObjectRef(pattern.ObjectNumber));
        dictionary.Add("Pattern", " " + named.InlineText()).LineBreak();
    }
    if (!fonts_.empty()) {
        TvePDFDictionary named(TveDictionaryFraming::Inline);
        for (const auto& font : fonts_) named.Add(font.Name, " " + ObjectRef(font.ObjectNumber) + " ");
        dictionary.Add("Font", " " + named.InlineText()).LineBreak();
    }
    dictionary.Add("ProcSet", " " + ObjectRef(procSetObject));
    if (!images_.empty() || backgroundImage_ >= 0 || !forms_.empty()) {
        TvePDFDictionary named(TveDictionaryFraming::Inline);
        for (const auto& [key, image] : images_) named.Add(image.Name, " " + ObjectRef(image.ObjectNumber));
        for (const auto& form : forms_) named.Add(form.Name, " " + ObjectRef(form.ObjectNumber));
        if (backgroundImage_ >= 0) named.AddEntries(" /Img0 " + ObjectRef(backgroundImage_));
        named.AddEntries(" ");
        dictionary.Add("XObject", " " + named.InlineText());
    }
    return dictionary;
}

void TvePDFResourceRegistry::Clear() {
    patterns_.clear();
    fonts_.clear();
    images_.clear();
    forms_.clear();
    backgroundImage_ = -1;
}

}  // namespace slidemint
