// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/fonts/font_dictionaries.hpp"

#include "pdf/fonts/cid_width_runs.hpp"
#include "pdf/fonts/subset_tag.hpp"

#include <set>

namespace slidemint {

namespace {

constexpr const char* kCrLf = "\r\n";

std::string Ref(int number) { return std::to_string(number) + " 0 R"; }
std::string Num(int value) { return std::to_string(value); }

std::string Tag(bool tagged, const TvePDFFont& font) { return tagged ? SubsetTag(font) : ""; }

// The /W entries of a composite font: for the glyphs of the characters the
// document drew, one triple each (a font of thousands of glyphs would
// otherwise list them all in an uncompressed dictionary); for a font that
// drew nothing, the runs of all its glyphs.
std::string WidthsOfGlyphsShown(const TvePDFFont& font) {
    const CharacterMap drawn = DrawnCharacterMap(font);
    if (drawn.empty()) return CIDWidthRuns(font.glyphWidths());
    std::set<std::uint16_t> glyphs(drawn.glyphs().begin(), drawn.glyphs().end());
    std::string text;
    for (const std::uint16_t glyph : glyphs) {
        if (glyph == 0 || glyph >= font.glyphWidths().size()) continue;
        const std::string id = Num(glyph);
        text += id + " " + id + " " + Num(font.glyphWidths()[glyph]) + " ";
    }
    return text;
}

std::string WidthsArray(const TvePDFFontInfo& info) {
    std::string text = "[";
    for (std::size_t i = 0; i < info.Widths.size(); ++i) {
        if (i > 0) text += ' ';
        text += Num(info.Widths[i]);
    }
    return text + "]";
}

std::string BBox(const TvePDFFontInfo& info) {
    const TvePDFFontBBox& box = info.FontBBox;
    std::string text = "[";
    for (const int value : {box.Left, box.Bottom, box.Right}) text.append(Num(value)).append(" ");
    return text.append(Num(box.Top)).append("]");
}

std::string SimpleWidths(const TvePDFFontInfo& info) {
    return "/FirstChar " + Num(TvePDFFontInfo::kFirstChar) + "/LastChar " + Num(TvePDFFontInfo::kLastChar) +
           "/Widths " + WidthsArray(info);
}

std::string VerticalMetrics(const TvePDFFontInfo& info) {
    return "/Ascent " + Num(info.Ascent) + "/Descent " + Num(info.Descent) + "/CapHeight " + Num(info.CapHeight) +
           "/AvgWidth " + Num(info.AvgWidth) + "/MaxWidth " + Num(info.MaxWidth);
}

std::string HexString(const std::string& bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text = "<";
    for (const unsigned char byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text + ">";
}

std::string FontFile(std::optional<int> fontFile) { return fontFile ? "/FontFile2 " + Ref(*fontFile) : ""; }

}  // namespace

std::string Type1FontDictionary(const TvePDFFont& font, int index, const std::string& encoding, int descriptor) {
    return "/Type /Font/Subtype /Type1/Name /F" + Num(index) + "/BaseFont /" + font.baseFontName() + "/Encoding /" +
           encoding + SimpleWidths(font.info()) + "/FontDescriptor " + Ref(descriptor) + kCrLf;
}

std::string Type1FontDescriptor(const TvePDFFont& font) {
    const TvePDFFontInfo& info = font.info();
    return "/Type /FontDescriptor/FontName /" + font.baseFontName() + "/Flags " + Num(info.Flags) + "/FontBBox" +
           BBox(info) + VerticalMetrics(info) + "/StemH " + Num(info.StemV) + "/StemV " + Num(info.StemV) + kCrLf;
}

std::string TrueTypeFontDictionary(const TvePDFFont& font, int index, const std::string& encoding, bool tagged,
                                   int descriptor) {
    return "/Type /Font/Subtype /TrueType/Name /F" + Num(index) + "/BaseFont /" + Tag(tagged, font) +
           font.baseFontName() +
           " /Encoding /" + encoding + SimpleWidths(font.info()) + "/FontDescriptor " + Ref(descriptor) + kCrLf;
}

std::string TrueTypeFontDescriptor(const TvePDFFont& font, bool tagged, std::optional<int> fontFile) {
    const TvePDFFontInfo& info = font.info();
    return "/Type /FontDescriptor/FontName /" + Tag(tagged, font) + font.baseFontName() + " /Flags " + Num(info.Flags) +
           "/FontBBox" + BBox(info) + VerticalMetrics(info) + "/MissingWidth " + Num(info.MaxWidth) + "/StemH " +
           Num(info.StemV) + "/StemV " + Num(info.StemV) + "/ItalicAngle " + Num(info.ItalicAngle) +
           FontFile(fontFile) + kCrLf;
}

std::string BareType1FontDictionary(const TvePDFFont& font, int index, const std::string& encoding) {
    return "/Type/Font/Subtype /Type1/Name /F" + Num(index) + "/BaseFont /" + font.baseFontName() + "/Encoding /" +
           encoding + kCrLf;
}

std::string Type0FontDictionary(const TvePDFFont& font, int index, bool tagged, int toUnicode, int descendant) {
    return "/Type/Font/Subtype/Type0/Name/F" + Num(index) + "/BaseFont/" + Tag(tagged, font) + font.baseFontName() +
           "/Encoding/Identity-H/ToUnicode " + Ref(toUnicode) + "/DescendantFonts [" + Ref(descendant) + "]" + kCrLf;
}

std::string CIDFontDictionary(const TvePDFFont& font, bool tagged, int descriptor, const std::string& registry,
                              const std::string& ordering) {
    std::string body = "/Type/Font/Subtype/CIDFontType2/BaseFont/" + Tag(tagged, font) + font.baseFontName() +
                       "/FontDescriptor " + Ref(descriptor) + "/CIDSystemInfo" + kCrLf + "<<" + kCrLf + "/Registry" +
                       HexString(registry) + "/Ordering" + HexString(ordering) + "/Supplement 0" + kCrLf + ">>" +
                       kCrLf;
    if (!font.info().FixedPitch) body += "/W [" + WidthsOfGlyphsShown(font) + "]";
    return body + "/DW " + Num(font.info().MaxWidth) + "/CIDToGIDMap/Identity";
}

std::string CIDFontDescriptor(const TvePDFFont& font, bool tagged, std::optional<int> fontFile) {
    const TvePDFFontInfo& info = font.info();
    return "/Type/FontDescriptor/FontName/" + Tag(tagged, font) + font.baseFontName() + "/Flags " + Num(info.Flags) +
           "/FontBBox " + BBox(info) + VerticalMetrics(info) + "/MissingWidth " + Num(info.MaxWidth) + "/StemV " +
           Num(info.StemV) + "/ItalicAngle " + Num(info.ItalicAngle) + FontFile(fontFile) + kCrLf;
}

std::string FontFileStreamDictionary(std::size_t programSize, const std::string& length, bool compressed) {
    return "/Length1 " + std::to_string(programSize) + "/Length" + kCrLf + length +
           (compressed ? "/Filter/FlateDecode" : "");
}

std::string ToUnicodeStreamDictionary(const std::string& length, bool compressed) {
    return std::string("/Length") + kCrLf + length + (compressed ? "/Filter/FlateDecode" : "");
}

}  // namespace slidemint
