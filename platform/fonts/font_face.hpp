// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/fonts/font_face_lookup.hpp"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace slidemint {

// What a face tells about itself in font units (its own em square), read
// once from its OS/2, hhea and post tables.
struct FontFaceMetrics {
    int unitsPerEm = 1000;
    int ascent = 800;              // OS/2 usWinAscent
    int descent = 200;             // OS/2 usWinDescent, positive below the baseline
    int averageWidth = 500;        // OS/2 xAvgCharWidth
    int maximumWidth = 1000;       // hhea advanceWidthMax
    int weight = 400;
    bool fixedPitch = false;
    bool italic = false;
    std::uint8_t family = 0;       // the desktop family bits
    bool trueType = false;         // an sfnt with glyph outlines in "glyf"
    std::uint32_t codePageRange1 = 0;
    double italicAngle = 0;        // degrees, negative leaning right
    int strikeoutSize = 0;
    int strikeoutPosition = 0;
    int underlineSize = 0;
    int underlinePosition = 0;
};

// One opened face: its metrics, the advance of each character in font
// units (remembered once asked for) and its font program. Not thread-safe;
// the owner serialises calls.
class FontFace {
public:
    FontFace(FT_LibraryRec_* library, FontFaceLocation location);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const FontFaceLocation& location() const { return location_; }
    const FontFaceMetrics& metrics() const { return metrics_; }

    // The advance of the character's glyph in font units (the missing
    // glyph's advance when the face lacks the character).
    int advance(char32_t character);
    bool hasCharacter(char32_t character);

    // The face's program as a standalone sfnt (a collection's member is
    // taken out on its own); empty unless the face is TrueType.
    std::vector<std::uint8_t> program();

private:
    unsigned glyphIndex(char32_t character);
    void readMetrics();

    FontFaceLocation location_;
    FT_FaceRec_* face_ = nullptr;
    bool symbolMap_ = false;
    FontFaceMetrics metrics_;
    std::unordered_map<char32_t, int> advances_;
};

}  // namespace slidemint
