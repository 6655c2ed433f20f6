#include "platform/fonts/font_face_lookup.hpp"

#include <fontconfig/fontconfig.h>

#include <memory>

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

}  // namespace

FontFaceLookup::FontFaceLookup() : config_(FcInitLoadConfigAndFonts()) {
    if (!config_) throw EFontUnavailable("", "the fontconfig configuration cannot be loaded");
}

FontFaceLookup::~FontFaceLookup() { FcConfigDestroy(config_); }

FontFaceLocation FontFaceLookup::find(const FontRequest& request) const {
    FcConfig* config = config_;
    PatternPtr pattern = RequestPattern(request);
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(config, pattern.get(), &result));
    if (!match) throw EFontUnavailable(request.family, "the system has no font to substitute");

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
