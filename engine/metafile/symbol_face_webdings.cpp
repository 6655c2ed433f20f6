// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/metafile/symbol_faces.hpp"

namespace slidemint {

// Webdings: pictures of the web and the everyday. Most of its signs have
// characters only beyond the Basic Multilingual Plane and no face here
// draws them, so only the codes that slides use as bullets and arrows are
// listed; the rest are 0.
const SymbolFaceCodes& SymbolFaceWebdingsCodes() {
    static constexpr SymbolFaceCodes kCodes = [] {
        SymbolFaceCodes codes{};
        codes[0x20 - 0x20] = 0x0020;
        codes[0x33 - 0x20] = 0x25C0;  // black left-pointing triangle
        codes[0x34 - 0x20] = 0x25B6;  // black right-pointing triangle
        codes[0x35 - 0x20] = 0x25B2;  // black up-pointing triangle
        codes[0x36 - 0x20] = 0x25BC;  // black down-pointing triangle
        codes[0x3D - 0x20] = 0x23F8;  // pause
        codes[0x3C - 0x20] = 0x23F9;  // stop
        codes[0x37 - 0x20] = 0x23EA;  // fast backwards
        codes[0x38 - 0x20] = 0x23E9;  // fast forwards
        codes[0x39 - 0x20] = 0x23EE;  // to the previous mark
        codes[0x3A - 0x20] = 0x23ED;  // to the next mark
        return codes;
    }();
    return kCodes;
}

}  // namespace slidemint
