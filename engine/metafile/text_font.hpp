// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "engine/drawing_tools.hpp"
#include "engine/metafile/symbol_text.hpp"

namespace slidemint {

class SystemEnvironment;

// The character set whose script the text's letters belong to: kana make it
// Japanese (SHIFTJIS 128), Hangul Korean (HANGUL 129), other CJK ideographs
// and punctuation Simplified Chinese (GB2312 134); Cyrillic, Greek, Hebrew,
// Arabic and Thai letters give their own sets. 0 when the text holds none.
std::uint8_t CharacterSetOfScript(const std::u16string& text);

// The font that shows a metafile's text. Wide text in a font of the ANSI or
// DEFAULT set whose letters the system code page cannot hold (CJK text
// under a font the metafile declares ANSI) takes the character set of its
// script (ideographs under a Japanese or Korean face name take that face's
// set), so that it is written with the letters themselves, in a face that
// has them. Text of signs that belong to no script (arrows, bullets,
// shapes) takes the signs character set, in a face that draws them (which
// may change the text: see SignTextAsCharacters). Any other font is
// returned unchanged. `environment` gives the system code page (without
// it, the process's default environment).
TFont FontForText(const TFont& font, std::u16string& text, const FaceHasCharacter& hasCharacter,
                  const SystemEnvironment& environment);
TFont FontForText(const TFont& font, std::u16string& text, const FaceHasCharacter& hasCharacter);

}  // namespace slidemint
