#pragma once

#include <string>

#include "platform/fonts/system_fonts.hpp"

namespace slidemint {

// Where the face that serves a request lives: a font file and the face's
// index in it (0 unless the file is a collection).
struct FontFaceLocation {
    std::string file;
    int index = 0;
    std::string family;  // the family name the face gives itself

    bool operator==(const FontFaceLocation&) const = default;
};

// Asks fontconfig for the face of the request's family, style, pitch and
// character set. An installed family of that name (letter case ignored)
// wins; otherwise fontconfig's substitute (the metric-compatible families
// first). Throws EFontUnavailable when the system has no face at all.
FontFaceLocation FindFontFace(const FontRequest& request);

}  // namespace slidemint
