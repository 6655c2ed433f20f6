// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/fonts/to_unicode_cmap.hpp"

#include <cstdio>
#include <map>
#include <vector>

namespace slidemint {

namespace {

// The single two-byte codespace 0000 to FFFF makes every code a two-byte glyph id.
constexpr const char* kHeader =
    "%!PS-Adobe-3.0 Resource-CMap\r\n"
    "%%DocumentNeededResources: ProcSet (CIDInit)\r\n"
    "%%IncludeResource: ProcSet (CIDInit)\r\n"
    "%%BeginResource: CMap (Identity-H)\r\n"
    "%%Title: (Identity-H Adobe Identity 0)\r\n"
    "%%Version: 10.001\r\n"
    "%%Copyright: This CMap resource maps the glyph ids of the embedded font\r\n"
    "%%Copyright: that this document uses to the Unicode characters they show.\r\n"
    "%%Copyright: It may be copied and used with the document freely.\r\n"
    "%%EndComments\r\n"
    "\r\n"
    "/CIDInit /ProcSet findresource begin\r\n"
    "\r\n"
    "12 dict begin\r\n"
    "\r\n"
    "begincmap\r\n"
    "\r\n"
    "/CIDSystemInfo 3 dict dup begin\r\n"
    "/Registry (Adobe) def\r\n"
    "/Ordering (Identity) def\r\n"
    "/Supplement 0 def\r\n"
    "end def\r\n"
    "\r\n"
    "/CMapName /Identity-H def\r\n"
    "/CMapVersion 10.001 def\r\n"
    "/CMapType 1 def\r\n"
    "\r\n"
    "/XUID [1 10 25404 9999] def\r\n"
    "\r\n"
    "/WMode 0 def\r\n"
    "\r\n"
    "1 begincodespacerange\r\n"
    "<0000> <FFFF>\r\n"
    "endcodespacerange\r\n"
    "\r\n";

// Closes the cmap and both dictionaries that the header began.
constexpr const char* kTrailer =
    "endcmap\r\n"
    "CMapName currentdict /CMap defineresource pop\r\n"
    "end\r\n"
    "end\r\n"
    "\r\n"
    "%%EndResource\r\n"
    "%%EOF\r\n";

constexpr std::size_t kBlockSize = 100;

// Masks the value to 16 bits, so 0x1F600 would print as <F600>; it is used for glyph ids and for
// characters in the Basic Multilingual Plane.
std::string Hex4(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "<%04X>", value & 0xFFFF);
    return text;
}

struct Run {
    unsigned glyph;
    unsigned character;
    unsigned count;
};

// Runs of glyphs g, g+1, ... showing characters c, c+1, ...; a run stays
// within one high byte of the glyph id and of the character, as bfrange
// entries must.
std::vector<Run> Runs(const std::map<unsigned, unsigned>& characterOfGlyph) {
    std::vector<Run> runs;
    for (const auto& [glyph, character] : characterOfGlyph) {
        if (!runs.empty()) {
            Run& run = runs.back();
            const unsigned nextGlyph = run.glyph + run.count, nextCharacter = run.character + run.count;
            // Since the map is ordered by glyph, runs ascend. A glyph or character whose low byte
            // is 00 always starts a new run: glyph 0x00FF for 'A' followed by 0x0100 for 'B' gives
            // two runs.
            if (glyph == nextGlyph && character == nextCharacter && (glyph & 0xFF) != 0 && (character & 0xFF) != 0) {
                ++run.count;
                continue;
            }
        }
        // Otherwise a new run of one entry begins.
        runs.push_back({glyph, character, 1});
    }
    return runs;
}

template <typename Entry>
void AppendBlocks(std::string& text, const std::vector<Entry>& entries, const char* name,
                  std::string (*line)(const Entry&)) {
    // Splits the entries into blocks: 250 entries give blocks of 100, 100 and 50.
    for (std::size_t begin = 0; begin < entries.size(); begin += kBlockSize) {
        const std::size_t end = std::min(entries.size(), begin + kBlockSize);
        // The count comes before the keyword, as in "100 beginbfrange".
        text += std::to_string(end - begin) + " begin" + name + "\r\n";
        for (std::size_t i = begin; i < end; ++i) text += line(entries[i]);
        text += std::string("end") + name + "\r\n\r\n";
    }
}

// A character as the UTF-16BE string of a destination: a character beyond
// the Basic Multilingual Plane as its surrogate pair.
std::string Utf16Hex(unsigned character) {
    if (character <= 0xFFFF) return Hex4(character);
    const unsigned offset = character - 0x10000;
    char text[16];
    // For U+1F600 the offset is 0xF600, so the high unit is 0xD800 + 0x3D and the low unit is
    // 0xDC00 + 0x200, giving <D83DDE00>.
    std::snprintf(text, sizeof text, "<%04X%04X>", 0xD800 + (offset >> 10), 0xDC00 + (offset & 0x3FF));
    return text;
}

std::string RangeLine(const Run& run) {
    // First glyph, last glyph and first character; the characters of the other glyphs follow by
    // increment.
    return Hex4(run.glyph) + ' ' + Hex4(run.glyph + run.count - 1) + ' ' + Utf16Hex(run.character) + "\r\n";
}

std::string CharLine(const Run& run) { return Hex4(run.glyph) + ' ' + Utf16Hex(run.character) + "\r\n"; }

}  // namespace

std::string ToUnicodeCMap(const CharacterMap& map) {
    // An empty map gives no header or trailer at all.
    if (map.empty()) return {};
    std::map<unsigned, unsigned> characterOfGlyph;
    for (std::size_t i = 0; i < map.size(); ++i) {
        const unsigned character = map.codes()[i];
        const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
        // Glyph 0 and surrogate code points are left out. emplace keeps the first character given
        // to a glyph, so a later code mapped to the same glyph is ignored.
        if (map.glyphs()[i] != 0 && !surrogate) characterOfGlyph.emplace(map.glyphs()[i], character);
    }
    std::vector<Run> ranges, singles;
    // Runs of a single glyph go to bfchar entries, longer runs to bfrange entries.
    for (const Run& run : Runs(characterOfGlyph)) (run.count > 1 ? ranges : singles).push_back(run);

    std::string text = kHeader;
    // All bfrange blocks come before the bfchar blocks.
    AppendBlocks(text, ranges, "bfrange", &RangeLine);
    AppendBlocks(text, singles, "bfchar", &CharLine);
    return text + kTrailer;
}

}  // namespace slidemint
