// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/fonts/system_fonts.hpp"

namespace slidemint {

// The font programs of one document: each face's program is read from the
// font layer once, when a font first needs it, and kept for every font the
// same face serves (a face in two character sets, the character map read
// when a font is made and the program embedded at the end).
class FontProgramCache {
public:
    explicit FontProgramCache(SystemFonts& fonts) : fonts_(fonts) {}
    FontProgramCache(const FontProgramCache&) = delete;
    FontProgramCache& operator=(const FontProgramCache&) = delete;

    // The whole program of the face that serves the request; empty when the
    // face is not a TrueType program. Valid as long as the cache.
    const std::vector<std::uint8_t>& Program(const FontRequest& request);

    SystemFonts& Fonts() const { return fonts_; }

private:
    SystemFonts& fonts_;
    std::map<std::string, std::vector<std::uint8_t>> programs_;  // by fontProgramSource
};

}  // namespace slidemint
