// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

#include "platform/fonts/system_fonts.hpp"

struct _FcConfig;  // fontconfig's configuration

namespace slidemint {

// Where the face that serves a request lives: a font file and the face's
// index in it (0 unless the file is a collection).
struct FontFaceLocation {
    std::string file;
    int index = 0;
    std::string family;  // the family name the face gives itself

    bool operator==(const FontFaceLocation&) const = default;
};

// Finds faces through a fontconfig configuration of its own (loaded when
// made, given back when destroyed), so that the process's current
// configuration is left to whoever else uses it.
class FontFaceLookup {
public:
    FontFaceLookup();
    ~FontFaceLookup();
    FontFaceLookup(const FontFaceLookup&) = delete;
    FontFaceLookup& operator=(const FontFaceLookup&) = delete;

    // The face of the request's family, style, pitch and character set. An
    // installed family of that name (letter case ignored) wins; otherwise
    // fontconfig's substitute (the metric-compatible families first).
    // Throws EFontUnavailable when the system has no face at all.
    FontFaceLocation find(const FontRequest& request) const;

private:
    ::_FcConfig* config_ = nullptr;
};

}  // namespace slidemint
