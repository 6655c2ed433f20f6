// SPDX-License-Identifier: GPL-2.0-or-later
// Symbol faces' codes to the Unicode characters they show, and symbol-face
// text taken over as those characters in a face that draws them.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/metafile/symbol_faces.hpp"
#include "engine/metafile/symbol_text.hpp"
#include "engine/metafile/text_font.hpp"
#include "platform/fonts/system_fonts.hpp"
#include "tests/engine/test_support.hpp"

namespace slidemint::testing {
namespace {

// Checks the code tables of symbol faces and the routines that turn symbol-face text into the
// Unicode characters it shows. SymbolFaceCodesOf finds a face's table by name, and
// SymbolFaceCharacter maps a code to its character, or to 0 where there is none; private-use codes
// and plain bytes both map. SymbolFaceTextAsCharacters and FontForText take a FaceHasCharacter
// callback, built here by Draws from a fixed map. The first rewrites text and font in place; the
// second returns the font to draw with.
TEST(SymbolFacesTest, CodesOfEachFaceGiveTheirCharacters) {
    const struct {
        const char* face;
        char32_t code;
        char32_t character;
    } cases[] = {
        {"Wingdings", 0xF0D8, U'\u27A2'},   // ➢, as an office writes it: private-use code
        {"Wingdings", 0xD8, U'\u27A2'},     // the same as a byte
        {"Wingdings", 0x6C, U'\u25CF'},     // ●
        {"Wingdings", 0x6E, U'\u25A0'},     // ■
        {"Wingdings", 0xA7, U'\u25AA'},     // ▪
        {"Wingdings", 0x4A, U'\u263A'},     // ☺
        {"Wingdings", 0x76, U'\u2756'},     // ❖
        {"Wingdings", 0xFC, U'\u2713'},     // ✓
        {"Wingdings", 0x9F, U'\u2022'},     // •
        {"Wingdings", 0x22, U'\u2702'},     // ✂
        {"Wingdings", 0x27, 0},             // a candle: no character of its own
        {"WINGDINGS 1", 0xF06C, U'\u25CF'}, // letter case, blank and number of the name
        {"Wingdings 2", 0x96, U'\u25CF'},   // ●
        {"Wingdings 2", 0x50, U'\u2713'},   // ✓
        {"Wingdings 2", 0x6A, U'\u2460'},   // ①
        {"Wingdings 3", 0x70, U'\u25B2'},   // ▲
        {"Wingdings 3", 0x75, U'\u25BA'},   // ►
        {"Wingdings 3", 0x67, U'\u2192'},   // →
        {"Symbol", 0xB7, U'\u2022'},        // •
        {"Symbol", 0xF061, U'\u03B1'},      // α
        {"Symbol", 0xD6, U'\u221A'},        // √
        {"Webdings", 0x34, U'\u25B6'},      // ▶
        {"Marlett", 0x61, U'\u2713'},       // ✓
        {"Wingdings", 0x1F, 0},             // below the face's codes
        {"Wingdings", 0x100, 0},            // beyond them
    };
    for (const auto& c : cases) {
        const SymbolFaceCodes* codes = SymbolFaceCodesOf(c.face);
        ASSERT_NE(codes, nullptr) << c.face;
        EXPECT_EQ(SymbolFaceCharacter(*codes, c.code), c.character)
            << c.face << " " << std::hex << static_cast<std::uint32_t>(c.code);
    }
    // The name must match a known face and number, so an empty name and "Wingdings 4" give no
    // table; OpenSymbol has no table but counts below as an office symbol face.
    for (const char* face : {"Arial", "OpenSymbol", "", "Wingdings 4"}) EXPECT_EQ(SymbolFaceCodesOf(face), nullptr) << face;
    for (const char* face : {"OpenSymbol", "StarSymbol", "StarBats", "starmath"}) EXPECT_TRUE(IsOfficeSymbolFace(face));
    // Symbol has a code table but is not one of the office faces.
    EXPECT_FALSE(IsOfficeSymbolFace("Symbol"));
}

// A font layer that draws a fixed set of characters per face.
FaceHasCharacter Draws(std::map<std::string, std::set<char32_t>> faces) {
    // The map is captured by value, so the callback stays valid after the argument is gone; a face
    // missing from the map draws nothing.
    return [faces](const TFont& font, char32_t character) {
        const auto face = faces.find(font.Name);
        return face != faces.end() && face->second.contains(character);
    };
}

TEST(SymbolTextTest, SymbolFaceTextBecomesItsCharactersInAFaceThatDrawsThem) {
    const FaceHasCharacter layer = Draws({
        {"DejaVu Sans", {U'\u27A2', U'\u25CF', U'\u03B1', U'\u03B2', U'\u25A1', U' ', U'a'}},
        {"OpenSymbol", {U'\u25CF', U'\u2022', U'\uE00A', U' '}},
        {"Arial", {U'a', U'b', U' '}},
    });
    const struct {
        const char* name;
        const char* face;
        std::uint8_t charset;
        std::u16string text;
        bool taken;
        std::u16string shown;
        const char* drawnIn;
    } cases[] = {
        {"Wingdings private-use codes", "Wingdings", 2, u"\uF0D8 \uF06C", true, u"\u27A2 \u25CF", "DejaVu Sans"},
        {"Wingdings bytes", "Wingdings", 2, u"\u00D8", true, u"\u27A2", "DejaVu Sans"},
        {"a code without a character: a white square, never ?", "Wingdings", 2, u"\uF027", true, u"\u25A1",
         "DejaVu Sans"},
        {"a character no face draws", "Wingdings", 2, u"\uF024", true, u"\u25A1", "DejaVu Sans"},
        {"Symbol bytes", "Symbol", 2, u"ab", true, u"\u03B1\u03B2", "DejaVu Sans"},
        {"the office's face keeps its Unicode", "OpenSymbol", 2, u"\u25CF\uE00A", true, u"\u25CF\uE00A",
         "OpenSymbol"},
        {"its older name", "StarSymbol", 0, u"\u2022", true, u"\u2022", "OpenSymbol"},
        {"Wingdings named but written in ANSI letters", "Wingdings", 0, u"ab", false, u"ab", "Wingdings"},
        {"no symbol face", "Arial", 2, u"ab", false, u"ab", "Arial"},
    };
    // SymbolFaceTextAsCharacters returns whether it took the text over, and charset 2 is the
    // symbol set. Wingdings with charset 0 is left alone as ANSI letters. A code with no
    // character, or one no face draws, becomes a white square, which DejaVu Sans draws.
    for (const auto& c : cases) {
        TFont font;
        font.Name = c.face;
        font.Charset = c.charset;
        std::u16string text = c.text;
        EXPECT_EQ(SymbolFaceTextAsCharacters(font, text, layer), c.taken) << c.name;
        EXPECT_EQ(text, c.shown) << c.name;
        EXPECT_EQ(font.Name, c.drawnIn) << c.name;
        // The character set is checked only when the text was taken over.
        if (c.taken) {
            EXPECT_EQ(font.Charset, kSignsCharacterSet) << c.name;
        }
    }
}

class SignTextTest : public FixedEnvironment {};

// FontForText keeps Arial when it draws every sign and moves to DejaVu Sans when it lacks one,
// marking either with kSignsCharacterSet. Text the code page spells, such as é, keeps charset 0.
TEST_F(SignTextTest, SignsOfAnyFaceAreWrittenAsCharactersInAFaceThatDrawsThem) {
    const FaceHasCharacter layer = Draws({
        {"DejaVu Sans", {U'\u2192', U'\u25C6', U'x', U' '}},
        {"Arial", {U'\u2192', U'x', U' '}},
    });
    const struct {
        std::u16string text;
        std::uint8_t charset;
        const char* drawnIn;
    } cases[] = {
        {u"x \u2192 x", kSignsCharacterSet, "Arial"},      // the face has the arrow
        {u"\u25C6 x", kSignsCharacterSet, "DejaVu Sans"},  // it lacks the diamond
        {u"x \u00E9", 0, "Arial"},                         // the code page spells é
    };
    for (const auto& c : cases) {
        TFont font;
        font.Name = "Arial";
        font.Charset = 0;
        std::u16string text = c.text;
        const TFont shown = FontForText(font, text, layer);
        EXPECT_EQ(shown.Charset, c.charset);
        EXPECT_EQ(shown.Name, c.drawnIn);
    }
}

}  // namespace
}  // namespace slidemint::testing
