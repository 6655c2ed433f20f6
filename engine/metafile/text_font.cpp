// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/metafile/text_font.hpp"

#include <algorithm>

#include "platform/code_page.hpp"
#include "platform/system_environment.hpp"

namespace slidemint {
namespace {

struct ScriptRange {
    char16_t first;
    char16_t last;
    std::uint8_t characterSet;
};

constexpr std::uint8_t kShiftJis = 128, kHangul = 129, kGb2312 = 134;

// Ranges of the scripts a desktop character set stands for, by code unit; a
// surrogate stands for the supplementary ideographs it introduces.
constexpr ScriptRange kScripts[] = {
    {0x3040, 0x30FF, kShiftJis}, {0x31F0, 0x31FF, kShiftJis}, {0xFF61, 0xFF9F, kShiftJis},
    {0x1100, 0x11FF, kHangul},   {0x3130, 0x318F, kHangul},   {0xAC00, 0xD7AF, kHangul},
    {0x2E80, 0x2FDF, kGb2312},   {0x3000, 0x303F, kGb2312},   {0x3190, 0x9FFF, kGb2312},
    {0xD800, 0xDBFF, kGb2312},   {0xF900, 0xFAFF, kGb2312},   {0xFE30, 0xFE4F, kGb2312},
    {0xFF00, 0xFF60, kGb2312},   {0xFFE0, 0xFFEF, kGb2312},
    {0x0370, 0x03FF, 161},       {0x0400, 0x04FF, 204},       {0x0590, 0x05FF, 177},
    {0x0600, 0x06FF, 178},       {0x0E00, 0x0E7F, 222},
};

std::uint8_t CharacterSetOfUnit(char16_t unit) {
    for (const ScriptRange& range : kScripts)
        if (unit >= range.first && unit <= range.last) return range.characterSet;
    return 0;
}

}  // namespace

std::uint8_t CharacterSetOfScript(const std::u16string& text) {
    // Japanese text mixes kana with ideographs, Korean Hangul with them: the
    // set of kana or Hangul wins over that of the ideographs.
    std::uint8_t found = 0;
    for (const char16_t unit : text) {
        const std::uint8_t set = CharacterSetOfUnit(unit);
        if (set == kShiftJis || set == kHangul) return set;
        if (found == 0) found = set;
    }
    return found;
}

TFont FontForText(const TFont& font, std::u16string& text, const FaceHasCharacter& hasCharacter) {
    return FontForText(font, text, hasCharacter, SystemEnvironment::current());
}

TFont FontForText(const TFont& font, std::u16string& text, const FaceHasCharacter& hasCharacter,
                  const SystemEnvironment& environment) {
    if (font.Charset != ANSI_CHARSET && font.Charset != DEFAULT_CHARSET) return font;
    if (std::all_of(text.begin(), text.end(), [](char16_t unit) { return unit < 0x80; })) return font;
    if (environment.toWide(environment.toAnsi(text)) == text) return font;
    TFont shown = font;
    std::uint8_t set = CharacterSetOfScript(text);
    // CJK ideographs under a Japanese or Korean face name ("ＭＳ Ｐゴシック")
    // are Japanese or Korean text: one font serves all the face's runs.
    if (set == kGb2312 || set == kShiftJis || set == kHangul) {
        const std::uint8_t named = CharacterSetOfScript(CodePage("UTF-8").toUtf16(font.UnicodeName));
        if (named == kShiftJis || named == kHangul) set = named;
    }
    if (set != 0) shown.Charset = set;
    else SignTextAsCharacters(shown, text, hasCharacter);
    return shown;
}

}  // namespace slidemint
