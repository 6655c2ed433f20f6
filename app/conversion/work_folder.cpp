// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/conversion/conversion_job.hpp"

#include <cstdio>

namespace slidemint {

// Gives twelve digits, two each for the year modulo 100, month, day, hour, minute and second.
// tm_mon counts from 0, hence the +1.
std::string WorkFolderStamp(const std::tm& time) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d%02d%02d%02d%02d%02d", (time.tm_year + 1900) % 100,
                  time.tm_mon + 1, time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec);
    return text;
}

namespace {

std::string SlidePath(const std::string& workFolder, int number, const char* extension) {
    char name[40];
    // %.4d pads to at least four digits: 7 gives "Slide0007.bmp", and 12345 gives
    // "Slide12345.bmp".
    std::snprintf(name, sizeof name, "Slide%.4d.%s", number, extension);
    std::string path = workFolder;
    // A separator is added only when the folder lacks one.
    if (path.empty() || path.back() != '/') path += '/';
    return path + name;
}

}  // namespace

std::string SlideBitmapPath(const std::string& workFolder, int number) { return SlidePath(workFolder, number, "bmp"); }

std::string SlideMetafilePath(const std::string& workFolder, int number) {
    return SlidePath(workFolder, number, "emf");
}

std::u16string CleanText(const std::u16string& text) {
    std::u16string clean = text;
    for (char16_t& c : clean) {
        // Anything outside printable ASCII (32 to 126), such as accented letters, tabs and line
        // breaks, becomes a blank. The length stays the same.
        if (c < 32 || c > 126) c = u' ';
    }
    return clean;
}

}  // namespace slidemint
