// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace slidemint {

// What the font layer is asked for: a face by family name and style, at a
// height in pixels of the screen. `characterSet` is one of the desktop
// character-set numbers (0 ANSI, 1 DEFAULT, 2 SYMBOL, 204 RUSSIAN, ...).
// A character set of Slidemint's own beside the desktop's: text of signs
// (bullets, arrows, dingbats) held as Unicode characters, written in a
// composite font of any TrueType face that draws them.
inline constexpr std::uint8_t kSignsCharacterSet = 3;

enum class FontPitchRequest : std::uint8_t { Default, Variable, Fixed };

struct FontRequest {
    std::string family;          // as the document names it, e.g. "Arial"
    bool bold = false;
    bool italic = false;
    std::uint8_t characterSet = 1;
    FontPitchRequest pitch = FontPitchRequest::Default;
    int pixelHeight = 13;        // character height (em size) in screen pixels

    bool operator==(const FontRequest&) const = default;
};

struct TextExtent {
    int width = 0;   // screen pixels
    int height = 0;  // screen pixels
};

// Metrics of a face at the request's pixel height, in pixels, as a screen
// device context reports them.
struct FontTextMetrics {
    int ascent = 0;
    int descent = 0;           // positive, below the baseline
    int averageWidth = 0;
    int maximumWidth = 0;
    int weight = 400;          // 100..900
    bool variablePitch = true; // false for a fixed-pitch face
    std::uint8_t family = 0;   // the desktop's family bits (0x10 roman, 0x20 swiss, 0x30 modern, 0x40 script, 0x50 decorative)
    bool trueType = false;     // the face is a TrueType outline font
    bool italic = false;
};

// Metrics read from the face's "post" and "OS/2" tables, scaled to the
// request's pixel height (pixels; the italic angle in tenths of a degree).
struct FontOutlineMetrics {
    int italicAngleTenths = 0;
    int strikeoutSize = 0;
    int strikeoutPosition = 0;
    int underlineSize = 0;
    int underlinePosition = 0;  // negative: below the baseline
};

// Everything the engine and the PDF writer learn about fonts "from the
// system": face lookup, measuring, metrics and the font program. One
// implementation works on fontconfig and FreeType; tests may supply their own.
class SystemFonts {
public:
    virtual ~SystemFonts() = default;

    // The family name of the face that serves the request (an installed
    // family of that name, letter case ignored, else the system's substitute).
    virtual std::string resolvedFamily(const FontRequest& font) = 0;

    // Width and height of the text in screen pixels: each glyph advance at
    // the font's pixel size rounded to whole pixels, summed; the height from
    // ascent plus descent. An empty text measures as one blank, width 1.
    virtual TextExtent measureText(const std::u16string& text, const FontRequest& font) = 0;

    virtual FontTextMetrics textMetrics(const FontRequest& font) = 0;
    virtual FontOutlineMetrics outlineMetrics(const FontRequest& font) = 0;

    // The character sets (desktop numbers) whose code pages the face covers,
    // from the OS/2 table's code-page ranges.
    virtual std::vector<std::uint8_t> characterSets(const FontRequest& font) = 0;

    // Whether the face that serves the request draws the character (has a
    // glyph for it). Font layers that cannot tell say yes.
    virtual bool hasCharacter(const FontRequest&, char32_t) { return true; }

    // The whole font program of the face (the one face out of a collection);
    // empty when the face is not a TrueType program.
    virtual std::vector<std::uint8_t> fontProgram(const FontRequest& font) = 0;

    // What names the program fontProgram gives for the request (the face's
    // file and its index in a collection), so that a caller can keep a
    // program it read once for every request that the same face serves.
    // Font layers that cannot tell name the family, style, character set
    // and pitch.
    virtual std::string fontProgramSource(const FontRequest& font) {
        return font.family + (font.bold ? "|bold" : "|") + (font.italic ? "|italic|" : "||") +
               std::to_string(font.characterSet) + "|" + std::to_string(static_cast<int>(font.pitch));
    }
};

// The process's font layer on fontconfig and FreeType (made on first use).
std::shared_ptr<SystemFonts> defaultSystemFonts();

}  // namespace slidemint
