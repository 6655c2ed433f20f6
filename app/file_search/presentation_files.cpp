// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/file_search/presentation_files.hpp"

#include "app/file_search/file_search.hpp"

namespace slidemint {

const std::vector<TPresentationFormat>& PresentationFormats() {
    // Built once, on the first call; the order here is the order of the mask.
    static const std::vector<TPresentationFormat> formats = {
        {".ppt", "PowerPoint 97-2003 presentation"},
        {".pps", "PowerPoint 97-2003 show"},
        {".pptx", "PowerPoint presentation"},
        {".ppsx", "PowerPoint show"},
        {".pptm", "PowerPoint macro-enabled presentation"},
        {".odp", "OpenDocument presentation"},
    };
    return formats;
}

const std::string& PresentationMask() {
    // Joins the extensions as "*.ppt;*.pps;*.pptx;*.ppsx;*.pptm;*.odp", with no ';' before the
    // first.
    static const std::string mask = [] {
        std::string joined;
        for (const TPresentationFormat& format : PresentationFormats())
            joined += (joined.empty() ? "*" : ";*") + format.Extension;
        return joined;
    }();
    return mask;
}

bool IsPresentationFile(const std::string& path) {
    // With no '/', find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
    // name.
    const std::string name = path.substr(path.find_last_of('/') + 1);
    return MatchesMask(name, PresentationMask());
}

}  // namespace slidemint
