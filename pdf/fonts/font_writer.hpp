#pragma once

#include <functional>
#include <string>

#include "pdf/fonts/font_list.hpp"
#include "pdf/fonts/font_objects.hpp"

namespace slidemint {

// One stream object of a font (the program or the ToUnicode CMap).
struct FontStream {
    int objectNumber = 0;
    std::string data;                // before compression and encryption
    bool compress = false;           // deflate at the document's level
    int lengthObjectNumber = 0;      // the length object's number; 0: the length goes into the dictionary
    // The dictionary body, given the length's text ("123" or "7 0 R") and
    // whether the data went through the Flate filter.
    std::function<std::string(const std::string& length, bool compressed)> dictionary;
};

// What writing the fonts needs of the PDF writer's object services.
class FontObjectSink {
public:
    virtual ~FontObjectSink() = default;

    virtual int NewObjectNumber() = 0;
    // A whole object: "n 0 obj", the body (bracketed in "<<\r\n" ... ">>"
    // when it holds a line break), "endobj".
    virtual void WriteObject(const std::string& body, int number) = 0;
    // The stream object, its data compressed (when asked) and encrypted for
    // its number, framed by "stream" and "endstream"; then its length
    // object when it has one (holding the count before encryption).
    virtual void WriteStream(const FontStream& stream) = 0;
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
