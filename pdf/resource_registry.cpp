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

std::string TvePDFResourceRegistry::DictionaryBody(int procSetObject) const {
    std::string body;
    if (!patterns_.empty()) {
        body += "/ColorSpace <</CSP [/Pattern /DeviceRGB]>>\r\n/Pattern <<";
        for (const auto& pattern : patterns_) body += "/" + pattern.Name + " " + ObjectRef(pattern.ObjectNumber);
        body += ">>\r\n";
    }
    if (!fonts_.empty()) {
        body += "/Font <<";
        for (const auto& font : fonts_) body += "/" + font.Name + " " + ObjectRef(font.ObjectNumber) + " ";
        body += ">>\r\n";
    }
    body += "/ProcSet " + ObjectRef(procSetObject);
    if (!images_.empty() || backgroundImage_ >= 0 || !forms_.empty()) {
        body += "/XObject <<";
        for (const auto& [key, image] : images_) body += "/" + image.Name + " " + ObjectRef(image.ObjectNumber);
        for (const auto& form : forms_) body += "/" + form.Name + " " + ObjectRef(form.ObjectNumber);
        if (backgroundImage_ >= 0) body += " /Img0 " + ObjectRef(backgroundImage_);
        body += " >>";
    }
    return body + std::string(kCrLf);
}

void TvePDFResourceRegistry::Clear() {
    patterns_.clear();
    fonts_.clear();
    images_.clear();
    forms_.clear();
    backgroundImage_ = -1;
}

}  // namespace slidemint
