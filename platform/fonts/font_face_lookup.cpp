// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/fonts/font_face_lookup.hpp"

#include "platform/fonts/font_substitutes.hpp"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/fonts/font_error.hpp"

namespace slidemint {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// The language whose letters a desktop character set stands for, so that a
// substitute covers the script; empty for the Latin and symbol sets.
const char* LanguageOfCharacterSet(std::uint8_t characterSet) {
    switch (characterSet) {
        case 128: return "ja";
        case 129: return "ko";
        case 130: return "ko";
        case 134: return "zh-cn";
        case 136: return "zh-tw";
        case 161: return "el";
        case 162: return "tr";
        case 163: return "vi";
        case 177: return "he";
        case 178: return "ar";
        case 186: return "lt";
        case 204: return "ru";
        case 222: return "th";
        case 238: return "pl";
        default: return "";
    }
}

PatternPtr RequestPattern(const FontRequest& request) {
    PatternPtr pattern(FcPatternCreate());
    const auto* family = reinterpret_cast<const FcChar8*>(request.family.c_str());
    FcPatternAddString(pattern.get(), FC_FAMILY, family);
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    if (request.pitch == FontPitchRequest::Fixed) FcPatternAddInteger(pattern.get(), FC_SPACING, FC_MONO);
    const std::string language = LanguageOfCharacterSet(request.characterSet);
    if (!language.empty())
        FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>(language.c_str()));
    return pattern;
}

struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
using FontSetPtr = std::unique_ptr<FcFontSet, FontSetDeleter>;

// Whether a face has TrueType outlines (a "glyf" table), which a PDF file
// can embed and subset; CFF-based OpenType faces do not.
bool HasTrueTypeOutlines(const FcPattern* face) {
    FcChar8* format = nullptr;
    return FcPatternGetString(face, FC_FONTFORMAT, 0, &format) == FcResultMatch && format &&
           std::string_view(reinterpret_cast<const char*>(format)) == "TrueType";
}

bool CoversLanguage(const FcPattern* face, const std::string& language) {
    FcLangSet* languages = nullptr;
    return FcPatternGetLangSet(face, FC_LANG, 0, &languages) == FcResultMatch &&
           FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>(language.c_str())) == FcLangEqual;
}

bool Serves(const FcPattern* face, const std::string& language) {
    return HasTrueTypeOutlines(face) && (language.empty() || CoversLanguage(face, language));
}

// The first face in fontconfig's order of preference that has TrueType
// outlines and covers the language, or none.
PatternPtr TrueTypeFaceForLanguage(FcConfig* config, FcPattern* pattern, const std::string& language) {
    FcResult result = FcResultNoMatch;
    const FontSetPtr sorted(FcFontSort(config, pattern, FcFalse, nullptr, &result));
    if (!sorted) return nullptr;
    for (int i = 0; i < sorted->nfont; ++i)
        if (Serves(sorted->fonts[i], language)) return PatternPtr(FcFontRenderPrepare(config, pattern, sorted->fonts[i]));
    return nullptr;
}

int IntegerOf(const FcPattern* face, const char* object, int fallback) {
    int value = fallback;
    FcPatternGetInteger(face, object, 0, &value);
    return value;
}

bool IsBold(const FcPattern* face) { return IntegerOf(face, FC_WEIGHT, FC_WEIGHT_REGULAR) >= FC_WEIGHT_DEMIBOLD; }
bool IsSlanted(const FcPattern* face) { return IntegerOf(face, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN; }

// Whether one of the face's family names is the name asked for, letter
// case ignored.
bool IsFamily(const FcPattern* face, const std::string& family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(face, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (name && FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family.c_str())) == 0) return true;
    return false;
}

// The first TrueType face in fontconfig's order whose weight and slant are
// those asked for, of the match's width or, without one, the nearest.
PatternPtr TrueTypeFaceOfStyle(FcConfig* config, FcPattern* pattern, const FontRequest& request,
                               const FcPattern* match) {
    FcResult result = FcResultNoMatch;
    const FontSetPtr sorted(FcFontSort(config, pattern, FcFalse, nullptr, &result));
    if (!sorted) return nullptr;
    const int width = IntegerOf(match, FC_WIDTH, FC_WIDTH_NORMAL);
    const FcPattern* best = nullptr;
    int bestDistance = 0;
    for (int i = 0; i < sorted->nfont; ++i) {
        const FcPattern* face = sorted->fonts[i];
        if (!HasTrueTypeOutlines(face) || IsBold(face) != request.bold || IsSlanted(face) != request.italic) continue;
        const int distance = std::abs(IntegerOf(face, FC_WIDTH, FC_WIDTH_NORMAL) - width);
        if (!best || distance < bestDistance) {
            best = face;
            bestDistance = distance;
        }
        if (distance == 0) break;
    }
    return best ? PatternPtr(FcFontRenderPrepare(config, pattern, const_cast<FcPattern*>(best))) : nullptr;
}

}  // namespace

FontFaceLookup::FontFaceLookup() : config_(FcInitLoadConfigAndFonts()) {
    if (!config_) throw EFontUnavailable("", "the fontconfig configuration cannot be loaded");
    // The same stand-ins the office is given, so that both draw such text
    // in the same face. Refused rules leave the system's configuration.
    const std::string rules = "<?xml version=\"1.0\"?>\n<fontconfig>\n" + FontSubstituteRules() + "</fontconfig>\n";
    FcConfigParseAndLoadFromMemory(config_, reinterpret_cast<const FcChar8*>(rules.c_str()), FcFalse);
}

FontFaceLookup::~FontFaceLookup() { FcConfigDestroy(config_); }

FontFaceLocation FontFaceLookup::find(const FontRequest& request) const {
    FcConfig* config = config_;
    PatternPtr pattern = RequestPattern(request);
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(config, pattern.get(), &result));
    // Text of a non-Latin script needs a face with its letters, and a PDF
    // file can only embed one with TrueType outlines: when the match lacks
    // either, the first face that has both serves instead.
    const std::string language = LanguageOfCharacterSet(request.characterSet);
    if (match && !language.empty() && !Serves(match.get(), language))
        if (PatternPtr outlined = TrueTypeFaceForLanguage(config, pattern.get(), language)) match = std::move(outlined);
    if (!match) throw EFontUnavailable(request.family, "the system has no font to substitute");
    // A PDF file embeds TrueType outlines only: a substitute without them
    // (a Type 1 or CFF face such as Nimbus Sans Narrow Bold for a missing
    // Arial Narrow bold) gives way to the first TrueType face in
    // fontconfig's order of the same weight and slant as asked for and the
    // substitute's width, so the text keeps its bold, italic and narrow
    // letters and is embedded. An installed family is kept as it is.
    else if (!HasTrueTypeOutlines(match.get()) && !IsFamily(match.get(), request.family))
        if (PatternPtr outlined = TrueTypeFaceOfStyle(config, pattern.get(), request, match.get()))
            match = std::move(outlined);

    FontFaceLocation location;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file)
        throw EFontUnavailable(request.family, "the substitute face has no file");
    location.file = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) == FcResultMatch) location.index = index;
    FcChar8* family = nullptr;
    if (FcPatternGetString(match.get(), FC_FAMILY, 0, &family) == FcResultMatch && family)
        location.family = reinterpret_cast<const char*>(family);
    return location;
}

}  // namespace slidemint
