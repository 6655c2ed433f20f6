#pragma once

#include <cstddef>
#include <string>

#include "pdf/fonts/font_list.hpp"
#include "pdf/fonts/font_objects.hpp"

namespace slidemint {

// What writing the fonts needs of the PDF writer's object services.
class FontObjectSink {
public:
    virtual ~FontObjectSink() = default;

    virtual int NewObjectNumber() = 0;
    // A whole object: "n 0 obj", the body (bracketed in "<<\r\n" ... ">>"
    // when it holds a line break), "endobj".
    virtual void WriteObject(const std::string& body, int number) = 0;
    // A stream object with the given dictionary body: the data compressed
    // (when `compress`) and encrypted for `number`, framed by "stream" and
    // "endstream". Returns the byte count before encryption.
    virtual std::size_t WriteStream(int number, const std::string& dictionary, const std::string& data,
                                    bool compress) = 0;
    // The string encrypted for the object (unchanged without encryption).
    virtual std::string EncryptString(const std::string& data, int number) = 0;
};

// Writes every font of the list in order: its dictionaries in the form its
// kind and character set give, the ToUnicode stream of a composite font,
// and the embedded program (whole or subset) when it is embedded, with the
// object numbers taken as AllocateFontObjectNumbers describes. Throws
// EFontProgramError naming the font when a program to subset is damaged.
void WriteFonts(FontList& fonts, const FontWriteSettings& settings, SystemFonts& systemFonts, FontObjectSink& sink);

}  // namespace slidemint
