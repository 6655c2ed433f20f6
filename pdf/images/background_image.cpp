// SPDX-License-Identifier: GPL-2.0-or-later
// The page background picture and its tiling pattern "PI".
#include "pdf/graphics/pattern_texts.hpp"
#include "pdf/images/image_encoders.hpp"
#include "pdf/images/item_bitmap.hpp"
#include "pdf/images/pdf_image_writer.hpp"
#include "pdf/pdf_format.hpp"
#include "pdf/writer_services.hpp"
#include "platform/imaging/bitmap_convert.hpp"

#include <algorithm>

namespace slidemint {

int TvePDFImageWriter::WriteBackgroundImage(const TPicture& picture, const TveImageSettings& settings) {
    // An empty picture writes nothing and returns -1.
    if (picture.empty()) return -1;
    // The picture's pixels are first converted to 24-bit BGR, whatever their source format.
    Bitmap bitmap = convertBitmap(GraphicPixels(*picture.Graphic()), PixelFormat::Bgr24);
    TvePDFStream stream;
    int height = bitmap.height();
    // With the BMP output setting the samples go out as raw RGB marked for compression; otherwise
    // as JPEG at the configured quality.
    const bool raw = settings.OutputImageFormat() == ifBMP;
    if (raw) {
        stream.data = BitmapToRGB(bitmap);
        stream.compress = true;
    } else {
        stream.data = EncodeJPEG(bitmap, settings.JPEGQuality());
        // EncodeJPEG repeats a one-row bitmap into two rows, so the declared height must be at
        // least 2 to match.
        height = std::max(height, 2);
    }
    stream.objectNumber = writer_.NewObjectNumber();
    const int width = bitmap.width();
    // The dictionary is built from the length text and whether Flate applies; raw data gets
    // /FlateDecode or no filter through FilterEntry, JPEG always /DCTDecode.
    stream.dictionary = [&](const std::string& length, bool flate) {
        const std::string filter = raw ? FilterEntry(ifBMP, flate) : "/Filter/DCTDecode";
        return TvePDFDictionary().AddEntries("/Type/XObject/Subtype/Image/Name/Img0/Width " + IntToStr(width) +
                                             "/Height " + IntToStr(height) +
                                             "/BitsPerComponent 8/ColorSpace/DeviceRGB" + filter + "/Length " +
                                             length);
    };
    writer_.WriteDeferredStream(stream);
    writer_.Resources().SetBackgroundImage(stream.objectNumber);
    // A default placement, the picture's pixel size at the origin; WriteBackgroundImageFill
    // replaces it with the page placement.
    backgroundRect_ = {static_cast<double>(bitmap.width()), static_cast<double>(bitmap.height()), 0, 0};
    backgroundImage_ = stream.objectNumber;
    return stream.objectNumber;
}

void TvePDFImageWriter::WriteBackgroundImageFill(const TvePageInfo& page, const TGraphic& picture,
                                                 TveBackgroundDisplayType type) {
    // This placement is also what WriteBackgroundPattern later uses for the pattern's cell size
    // and offset, so it must be set before the pattern is written.
    backgroundRect_ = PlaceBackground(type, page.Width, page.Height, picture.width(), picture.height());
    writer_.PageContent().Append(BackgroundFillText(type, backgroundRect_, page.Width, page.Height));
}

void TvePDFImageWriter::RegisterBackgroundPattern() {
    // Needs a background image first, and numbers the pattern only once however often it is
    // called.
    if (backgroundImage_ < 0 || backgroundPattern_ >= 0) return;
    backgroundPattern_ = writer_.NewObjectNumber();
    writer_.Resources().AddPattern("PI", backgroundPattern_);
}

void TvePDFImageWriter::WriteBackgroundPattern() {
    // Writes nothing until RegisterBackgroundPattern has reserved the object number.
    if (backgroundPattern_ < 0) return;
    TvePDFStream stream;
    stream.objectNumber = backgroundPattern_;
    stream.data = BackgroundPatternStream(backgroundRect_);
    stream.compress = true;
    // With compression on the length goes in a following object; otherwise it is written directly.
    stream.length = writer_.StreamCompression().Enabled ? TveStreamLength::FollowingObject : TveStreamLength::Direct;
    stream.dictionary = [this](const std::string& length, bool flate) {
        TvePDFDictionary dictionary;
        dictionary.AddEntries(BackgroundPatternDictionary(backgroundImage_, backgroundRect_));
        AddPatternLength(dictionary, flate, length);
        return dictionary;
    };
    writer_.WriteStream(stream);
}

}  // namespace slidemint
