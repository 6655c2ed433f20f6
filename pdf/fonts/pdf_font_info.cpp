// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/fonts/pdf_font_info.hpp"

#include "engine/drawing/text_measurer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "pdf/fonts/character_sets.hpp"
#include "platform/code_page.hpp"
#include "platform/system_environment.hpp"

namespace slidemint {

namespace {

// At 1000 points, a width measured in points is already the PDF glyph width in thousandths of an
// em.
constexpr int kMeasuringSize = 1000;  // points

// std::lround rounds halves away from zero, so 2.5 gives 3 and -0.5 gives -1.
int Round(double value) { return static_cast<int>(std::lround(value)); }

// Returns only TrueType or StandardFont, never DeviceFont: a TrueType face counts as TrueType when
// it offers the wanted character set, and any other face is a standard font.
TvePDFFontKind KindOf(const TFont& font, const FontTextMetrics& metrics, SystemFonts& fonts,
                      const FontRequest& request, const FontEnvironment& environment) {
    // Signs are written as the characters they are: any TrueType face
    // that draws them serves, whatever code pages it declares.
    if (metrics.trueType && font.Charset == kSignsCharacterSet) return TvePDFFontKind::TrueType;
    if (metrics.trueType) {
        std::vector<std::uint8_t> sets = fonts.characterSets(request);
        // Sets reported past the nineteenth are dropped, so a wanted set found only there gives a
        // standard font.
        if (sets.size() > 19) sets.resize(19);
        // The default set stands for the set of the system code page.
        const std::uint8_t wanted = font.Charset == kDefaultCharacterSet
                                        ? SystemCharacterSet(environment.systemCodePage)
                                        : font.Charset;
        if (std::find(sets.begin(), sets.end(), wanted) != sets.end()) return TvePDFFontKind::TrueType;
    }
    // A screen device context has no device fonts.
    return TvePDFFontKind::StandardFont;
}

// The byte codes 32..255 as characters of the font's code page.
std::u16string ByteCodeCharacters(const TFont& font, const FontEnvironment& environment) {
    std::string bytes;
    for (int code = TvePDFFontInfo::kFirstChar; code <= TvePDFFontInfo::kLastChar; ++code)
        bytes += static_cast<char>(code);
    const int codePage = CodePageOfCharacterSet(font.Charset, environment.systemCodePage);
    try {
        const std::u16string text = CodePage(CodePageIconvName(codePage)).toUtf16(bytes);
        // A result whose length differs from the 224 bytes, as with a code page of multi-byte
        // characters, falls through to the byte-wise fallback, so there is still one character per
        // width slot.
        if (text.size() == bytes.size()) return text;
    } catch (const std::invalid_argument&) {
        // Multi-byte or unknown code pages: measure the codes as Latin 1.
    }
    return std::u16string(bytes.begin(), bytes.end());
}

int Flags(const TFont& font, bool fixedPitch, std::uint8_t family) {
    // Each term is a distinct bit, so the sums equal a bitwise or; the symbol set adds 4 and every
    // other set adds 32, never both. Example: a proportional italic face with family bit 0x10 in a
    // non-symbol set gives 2 + 32 + 64 = 98.
    int flags = fixedPitch ? 1 : 0;
    if (family & 0x10) flags += 2;
    flags += font.Charset == kSymbolCharacterSet ? 4 : 32;
    if (family & 0x40) flags += 8;
    if (font.Style.contains(fsItalic)) flags += 64;
    return flags;
}

}  // namespace

FontEnvironment FontEnvironment::Of(const SystemEnvironment& system) {
    const int codePage = CodePageNumber(system.codePage());
    return {system.screenPPI(), codePage != 0 ? codePage : 1252};
}

TvePDFFontInfo::TvePDFFontInfo(const TFont& font, int screenPPI) {
    // Width slots that measuring does not reach keep 600; for a fixed-pitch font that is not
    // subset, that is all of them.
    Widths.fill(600);
    // Pixels at the screen resolution: size 10 at 96 ppi gives 13, so the strikeout position is 2,
    // while the thicknesses, truncated to int, are 0 and 1.
    const int height = Round(font.Size * screenPPI / 72.0);
    StrikeoutThickness = font.Size / 20;
    StrikeoutPosition = height / 5;
    UnderlineThickness = font.Size / 10;
}

FontRequest FontRequestOf(const TFont& font, int pixelHeight) {
    // At 72 pixels per inch; the height is then replaced.
    FontRequest request = ScreenFontRequest(font, 72);
    request.pixelHeight = pixelHeight;
    return request;
}

TvePDFFontInfo MeasurePDFFont(const TFont& font, bool subset, SystemFonts& fonts, const FontEnvironment& environment) {
    const int ppi = environment.screenPPI;
    TvePDFFontInfo info(font, ppi);
    // 1000 points at 96 ppi is a pixel height of 1333.
    const FontRequest request = FontRequestOf(font, Round(kMeasuringSize * ppi / 72.0));
    const FontTextMetrics metrics = fonts.textMetrics(request);
    info.Kind = KindOf(font, metrics, fonts, request, environment);
    info.FixedPitch = !metrics.variablePitch;
    info.Family = metrics.family;
    info.Weight = metrics.weight;

    // Converts pixels back to points: 1333 px at 96 ppi is 999.75, rounded to 1000, which at the
    // 1000-point size is in thousandths of an em.
    const auto toPoints = [ppi](int pixels) { return Round(pixels * 72.0 / ppi); };
    if (info.FixedPitch && !subset) {
        // Only the space is measured, and its width is taken as the maximum width.
        info.MaxWidth = toPoints(fonts.measureText(u" ", request).width);
    } else {
        const std::u16string characters = ByteCodeCharacters(font, environment);
        // ByteCodeCharacters always yields 224 characters, one per width slot.
        for (std::size_t i = 0; i < characters.size(); ++i)
            info.Widths[i] = toPoints(fonts.measureText(characters.substr(i, 1), request).width);
    }
    info.Flags = Flags(font, info.FixedPitch, metrics.family);
    // Integer divisions: the metrics are whole multiples of 72 thousandths.
    info.Ascent = (metrics.ascent / ppi) * 72;
    info.Descent = -(metrics.descent / ppi) * 72;
    info.CapHeight = info.Ascent;
    info.AvgWidth = (metrics.averageWidth / ppi) * 72;
    // A fixed-pitch font keeps the space width here, or the default 576 when it is subset.
    if (!info.FixedPitch) info.MaxWidth = (metrics.maximumWidth / ppi) * 72;
    info.FontBBox = {-250, info.Ascent, info.MaxWidth, info.Descent};

    // Only TrueType faces get outline metrics; other kinds keep the constructor's strikeout and
    // underline estimates, with StemV and ItalicAngle left at 0.
    if (info.Kind == TvePDFFontKind::TrueType) {
        const FontOutlineMetrics outline = fonts.outlineMetrics(request);
        // Converts pixels at the measuring size to points at the font's own size: 67 px at 96 ppi
        // and size 10 gives 50.25 * 10 / 1000, which rounds to 1.
        const auto atOwnSize = [&](int pixels) { return Round(pixels * 72.0 / ppi * font.Size / kMeasuringSize); };
        // Integer division truncates toward zero, so -125 tenths give -12 degrees.
        info.ItalicAngle = outline.italicAngleTenths / 10;
        info.StemV = 78;
        info.StrikeoutThickness = atOwnSize(outline.strikeoutSize);
        info.StrikeoutPosition = atOwnSize(outline.strikeoutPosition);
        info.UnderlineThickness = atOwnSize(outline.underlineSize);
        info.UnderlinePosition = atOwnSize(outline.underlinePosition) - 1;
    }
    return info;
}

}  // namespace slidemint
