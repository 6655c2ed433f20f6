// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/metafile/symbol_faces.hpp"

namespace slidemint {

// Marlett: the desktop's window and control signs. Only its arrows, check
// mark, close cross and bullets are listed; the rest are 0.
const SymbolFaceCodes& SymbolFaceMarlettCodes() {
    static constexpr SymbolFaceCodes kCodes = [] {
        SymbolFaceCodes codes{};
        codes[0x20 - 0x20] = 0x0020;
        codes[0x33 - 0x20] = 0x25C0;  // black left-pointing triangle
        codes[0x34 - 0x20] = 0x25B6;  // black right-pointing triangle
        codes[0x35 - 0x20] = 0x25B2;  // black up-pointing triangle
        codes[0x36 - 0x20] = 0x25BC;  // black down-pointing triangle
        codes[0x61 - 0x20] = 0x2713;  // check mark
        codes[0x68 - 0x20] = 0x2022;  // bullet
        codes[0x69 - 0x20] = 0x25CF;  // black circle
        codes[0x72 - 0x20] = 0x2715;  // multiplication x (close)
        return codes;
    }();
    return kCodes;
}

}  // namespace slidemint
