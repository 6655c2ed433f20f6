// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/fonts/font_writer.hpp"

#include "pdf/fonts/font_dictionaries.hpp"
#include "pdf/fonts/subset_tag.hpp"
#include "pdf/fonts/to_unicode_cmap.hpp"

namespace slidemint {

namespace {

// A stream of a font: its length goes into an object of its own when one
// was numbered for it, else into its dictionary.
TvePDFStream FontStream(int objectNumber, std::string data, bool compress, int lengthObjectNumber,
                        std::function<TvePDFDictionary(const std::string&, bool)> dictionary) {
    TvePDFStream stream;
    stream.objectNumber = objectNumber;
    stream.data = std::move(data);
    stream.compress = compress;
    // A nonzero length number makes the length a separate following object. With 0, the length
    // goes directly into the stream's dictionary.
    stream.length = lengthObjectNumber ? TveStreamLength::FollowingObject : TveStreamLength::Direct;
    stream.lengthObjectNumber = lengthObjectNumber;
    stream.dictionary = std::move(dictionary);
    return stream;
}

void WriteDictionaries(const TvePDFFont& font, int index, const FontObjectNumbers& n, const FontWriteSettings& settings,
                       TvePDFWriterServices& sink) {
    const std::string encoding = FontEncodingName(settings.encoding);
    const bool tagged = HasSubsetTag(font, settings);
    // This is absent when nothing is embedded, so the descriptors then carry no program reference.
    const std::optional<int> fontFile = n.fontFile ? std::optional<int>(n.fontFile) : std::nullopt;
    switch (font.form()) {
        case TvePDFFontForm::Type1:
            sink.WriteDictionary(Type1FontDictionary(font, index, encoding, n.descriptor), n.font);
            sink.WriteDictionary(Type1FontDescriptor(font), n.descriptor);
            break;
        case TvePDFFontForm::BareType1:
            sink.WriteDictionary(BareType1FontDictionary(font, index, encoding), n.font);
            break;
        case TvePDFFontForm::TrueType:
            sink.WriteDictionary(TrueTypeFontDictionary(font, index, encoding, tagged, n.descriptor), n.font);
            sink.WriteDictionary(TrueTypeFontDescriptor(font, tagged, fontFile), n.descriptor);
            break;
        case TvePDFFontForm::Composite: {
            sink.WriteDictionary(Type0FontDictionary(font, index, tagged, n.toUnicode, n.descendant), n.font);
            // The registry and ordering strings are encrypted with the descendant's object number
            // and generation 0, because they are written inside that object.
            sink.WriteDictionary(CIDFontDictionary(font, tagged, n.descriptor, sink.EncryptString("Adobe", n.descendant, 0),
                                               sink.EncryptString("Identity", n.descendant, 0)),
                                 n.descendant);
            sink.WriteDictionary(CIDFontDescriptor(font, tagged, fontFile), n.descriptor);
            // The ToUnicode stream is written for every composite font, whether or not it is
            // embedded or subset.
            sink.WriteStream(FontStream(n.toUnicode, ToUnicodeCMap(DrawnCharacterMap(font)), settings.compression,
                                        n.toUnicodeLength, &ToUnicodeStreamDictionary));
            break;
        }
    }
}

void WriteProgram(const TvePDFFont& font, const FontObjectNumbers& n, const FontWriteSettings& settings,
                  FontProgramCache& programs, TvePDFWriterServices& sink) {
    // The program is read through the document's cache. A damaged program that is being subset
    // throws EFontProgramError naming the font, and the error propagates out of WriteFonts.
    const std::vector<std::uint8_t> program = FontProgramToEmbed(font, programs, settings.embedding);
    const std::size_t size = program.size();
    // The program's byte count is captured by value, so the dictionary callback can report it
    // after the bytes have been copied into the stream.
    sink.WriteStream(FontStream(n.fontFile, std::string(program.begin(), program.end()), settings.compression,
                                n.fontFileLength, [size](const std::string& length, bool compressed) {
                                    return FontFileStreamDictionary(size, length, compressed);
                                }));
}

}  // namespace

// The list reads programs through the font layer it was made with.
void WriteFonts(FontList& fonts, const FontWriteSettings& settings, SystemFonts& /*systemFonts*/,
                TvePDFWriterServices& sink) {
    // Index i is the font's position in the list, which also gives its /F resource name. Each
    // font's numbers are drawn just before its objects are written, so every font gets a
    // consecutive block.
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        const TvePDFFont& font = fonts[i];
        const FontObjectNumbers numbers =
            AllocateFontObjectNumbers(font, settings, [&sink] { return sink.NewObjectNumber(); });
        WriteDictionaries(font, static_cast<int>(i), numbers, settings, sink);
        // fontFile is set only for embedded TrueType and composite fonts. The program comes from
        // the list's own cache, which also served the fonts when they were made.
        if (numbers.fontFile) WriteProgram(font, numbers, settings, fonts.Programs(), sink);
    }
}

}  // namespace slidemint
