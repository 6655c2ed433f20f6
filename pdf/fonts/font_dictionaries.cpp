// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/fonts/font_dictionaries.hpp"

#include "pdf/fonts/cid_width_runs.hpp"
#include "pdf/fonts/subset_tag.hpp"

#include <set>

namespace slidemint {

namespace {

// A dictionary object of entries that are already written.
TvePDFDictionary Entries(const std::string& entries) { return TvePDFDictionary().AddEntries(entries); }

// An indirect reference of generation 0, e.g. "12 0 R".
std::string Ref(int number) { return std::to_string(number) + " 0 R"; }
std::string Num(int value) { return std::to_string(value); }

// Untagged fonts get an empty prefix, so the base name stands alone.
std::string Tag(bool tagged, const TvePDFFont& font) { return tagged ? SubsetTag(font) : ""; }

// The /W entries of a composite font: for the glyphs of the characters the
// document drew, one triple each (a font of thousands of glyphs would
// otherwise list them all in an uncompressed dictionary); for a font that
// drew nothing, the runs of all its glyphs.
std::string WidthsOfGlyphsShown(const TvePDFFont& font) {
    const CharacterMap drawn = DrawnCharacterMap(font);
    if (drawn.empty()) return CIDWidthRuns(font.glyphWidths());
    // The set drops repeated glyphs and sorts them, so each glyph gets one triple, in ascending
    // order.
    std::set<std::uint16_t> glyphs(drawn.glyphs().begin(), drawn.glyphs().end());
    std::string text;
    for (const std::uint16_t glyph : glyphs) {
        // Glyph 0 and ids beyond the width table are skipped; every other glyph g gets "g g width
        // ".
        if (glyph == 0 || glyph >= font.glyphWidths().size()) continue;
        const std::string id = Num(glyph);
        text += id + " " + id + " " + Num(font.glyphWidths()[glyph]) + " ";
    }
    return text;
}

std::string WidthsArray(const TvePDFFontInfo& info) {
    std::string text = "[";
    // Widths are separated by single blanks with none trailing: {500, 600} gives "[500 600]", and
    // an empty table gives "[]".
    for (std::size_t i = 0; i < info.Widths.size(); ++i) {
        if (i > 0) text += ' ';
        text += Num(info.Widths[i]);
    }
    return text + "]";
}

std::string BBox(const TvePDFFontInfo& info) {
    const TvePDFFontBBox& box = info.FontBBox;
    std::string text = "[";
    // The box is written in the order left, bottom, right, top, e.g. "[0 -200 1000 800]".
    for (const int value : {box.Left, box.Bottom, box.Right}) text.append(Num(value)).append(" ");
    return text.append(Num(box.Top)).append("]");
}

std::string SimpleWidths(const TvePDFFontInfo& info) {
    // The character range comes from the class constants; the widths array is written as it
    // stands.
    return "/FirstChar " + Num(TvePDFFontInfo::kFirstChar) + "/LastChar " + Num(TvePDFFontInfo::kLastChar) +
           "/Widths " + WidthsArray(info);
}

std::string VerticalMetrics(const TvePDFFontInfo& info) {
    // Each value follows its name with no separator after it, e.g. "/Ascent 900/Descent
    // -200/CapHeight 700".
    return "/Ascent " + Num(info.Ascent) + "/Descent " + Num(info.Descent) + "/CapHeight " + Num(info.CapHeight) +
           "/AvgWidth " + Num(info.AvgWidth) + "/MaxWidth " + Num(info.MaxWidth);
}

std::string HexString(const std::string& bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text = "<";
    // Each byte becomes two uppercase digits, high half first, so "Adobe" is written as
    // <41646F6265>; taking the bytes as unsigned keeps the shift non-negative for bytes above
    // 0x7F.
    for (const unsigned char byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text + ">";
}

// Without a program object the descriptor carries no /FontFile2 entry.
std::string FontFile(std::optional<int> fontFile) { return fontFile ? "/FontFile2 " + Ref(*fontFile) : ""; }

}  // namespace

TvePDFDictionary Type1FontDictionary(const TvePDFFont& font, int index, const std::string& encoding,
                                     int descriptor) {
    // The name /F<index> matches the key ResourceEntries writes when index is the font's place in
    // the list.
    return Entries("/Type /Font/Subtype /Type1/Name /F" + Num(index) + "/BaseFont /" + font.baseFontName() + "/Encoding /" +
           encoding + SimpleWidths(font.info()) + "/FontDescriptor " + Ref(descriptor));
}

TvePDFDictionary Type1FontDescriptor(const TvePDFFont& font) {
    const TvePDFFontInfo& info = font.info();
    return Entries("/Type /FontDescriptor/FontName /" + font.baseFontName() + "/Flags " + Num(info.Flags) + "/FontBBox" +
           BBox(info) + VerticalMetrics(info) + "/StemH " + Num(info.StemV) + "/StemV " + Num(info.StemV));
}

TvePDFDictionary TrueTypeFontDictionary(const TvePDFFont& font, int index, const std::string& encoding,
                                        bool tagged, int descriptor) {
    // The subset tag is prefixed straight onto the base name; a blank then precedes /Encoding.
    return Entries("/Type /Font/Subtype /TrueType/Name /F" + Num(index) + "/BaseFont /" + Tag(tagged, font) +
           font.baseFontName() +
           " /Encoding /" + encoding + SimpleWidths(font.info()) + "/FontDescriptor " + Ref(descriptor));
}

TvePDFDictionary TrueTypeFontDescriptor(const TvePDFFont& font, bool tagged, std::optional<int> fontFile) {
    const TvePDFFontInfo& info = font.info();
    // /MissingWidth reuses MaxWidth, the width given to any code the /Widths array leaves out.
    return Entries("/Type /FontDescriptor/FontName /" + Tag(tagged, font) + font.baseFontName() + " /Flags " + Num(info.Flags) +
           "/FontBBox" + BBox(info) + VerticalMetrics(info) + "/MissingWidth " + Num(info.MaxWidth) + "/StemH " +
           Num(info.StemV) + "/StemV " + Num(info.StemV) + "/ItalicAngle " + Num(info.ItalicAngle) +
           FontFile(fontFile));
}

TvePDFDictionary BareType1FontDictionary(const TvePDFFont& font, int index, const std::string& encoding) {
    // Only the type, name, base font and encoding are written: no widths and no descriptor.
    return Entries("/Type/Font/Subtype /Type1/Name /F" + Num(index) + "/BaseFont /" + font.baseFontName() + "/Encoding /" +
           encoding);
}

TvePDFDictionary Type0FontDictionary(const TvePDFFont& font, int index, bool tagged, int toUnicode,
                                     int descendant) {
    // With Identity-H, each two-byte code is its own CID.
    return Entries("/Type/Font/Subtype/Type0/Name/F" + Num(index) + "/BaseFont/" + Tag(tagged, font) + font.baseFontName() +
           "/Encoding/Identity-H/ToUnicode " + Ref(toUnicode) + "/DescendantFonts [" + Ref(descendant) + "]");
}

TvePDFDictionary CIDFontDictionary(const TvePDFFont& font, bool tagged, int descriptor, const std::string& registry,
                                   const std::string& ordering) {
    TvePDFDictionary systemInfo;
    // The strings are written in hexadecimal, so encrypted bytes need no escaping; the value text
    // carries its own leading blank.
    systemInfo.Add("Registry", HexString(registry)).Add("Ordering", HexString(ordering)).Add("Supplement", " 0");
    // The system info stands on lines of its own; the last entry closes the
    // dictionary.
    TvePDFDictionary dictionary(TveDictionaryFraming::OpeningLine);
    dictionary.AddEntries("/Type/Font/Subtype/CIDFontType2/BaseFont/" + Tag(tagged, font) + font.baseFontName() +
                          "/FontDescriptor " + Ref(descriptor));
    // CIDSystemInfo gets an empty value, and the nested dictionary's text follows it between line
    // breaks.
    dictionary.Add("CIDSystemInfo", "").LineBreak().AddEntries(systemInfo.ObjectText()).LineBreak();
    // A fixed-pitch font gets no /W at all, so every glyph takes the /DW width.
    if (!font.info().FixedPitch) dictionary.Add("W", " [" + WidthsOfGlyphsShown(font) + "]");
    // /DW is the width of every glyph that /W does not list; /Identity makes each CID the glyph
    // id.
    return dictionary.Add("DW", " " + Num(font.info().MaxWidth)).Add("CIDToGIDMap", "/Identity");
}

TvePDFDictionary CIDFontDescriptor(const TvePDFFont& font, bool tagged, std::optional<int> fontFile) {
    const TvePDFFontInfo& info = font.info();
    // Unlike the TrueType descriptor, this one writes no /StemH.
    return Entries("/Type/FontDescriptor/FontName/" + Tag(tagged, font) + font.baseFontName() + "/Flags " + Num(info.Flags) +
           "/FontBBox " + BBox(info) + VerticalMetrics(info) + "/MissingWidth " + Num(info.MaxWidth) + "/StemV " +
           Num(info.StemV) + "/ItalicAngle " + Num(info.ItalicAngle) + FontFile(fontFile));
}

TvePDFDictionary FontFileStreamDictionary(std::size_t programSize, const std::string& length, bool compressed) {
    TvePDFDictionary dictionary(TveDictionaryFraming::OpeningLine);
    // /Length1 comes first; the /Length and /Filter entries are taken from the ToUnicode
    // dictionary, so both streams share that layout.
    dictionary.Add("Length1", " " + std::to_string(programSize));
    return dictionary.AddEntries(ToUnicodeStreamDictionary(length, compressed).Entries());
}

TvePDFDictionary ToUnicodeStreamDictionary(const std::string& length, bool compressed) {
    // The length goes on a line of its own, the dictionary closes after it.
    TvePDFDictionary dictionary(TveDictionaryFraming::OpeningLine);
    // The caller's length text goes on its own line after the empty /Length value.
    dictionary.Add("Length", "").LineBreak().AddEntries(length);
    if (compressed) dictionary.Add("Filter", "/FlateDecode");
    return dictionary;
}

}  // namespace slidemint
