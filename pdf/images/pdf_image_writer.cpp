// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/images/pdf_image_writer.hpp"

#include "pdf/images/image_encoders.hpp"
#include "pdf/images/item_bitmap.hpp"
#include "pdf/images/picture_kind.hpp"
#include "pdf/images/picture_resolution.hpp"
#include "pdf/pdf_format.hpp"
#include "pdf/system_colors.hpp"
#include "pdf/writer_services.hpp"
#include "platform/imaging/bitmap_downsample.hpp"

namespace slidemint {

TvePDFImageWriter::TvePDFImageWriter(TvePDFWriterServices& writer, TvePDFPatternWriter& patterns,
                                     CcittEncoder ccitt)
    : writer_(writer), patterns_(patterns), ccitt_(std::move(ccitt)) {}

void TvePDFImageWriter::BeginDocument() {
    // Clearing both the variants and the store keeps names and object numbers of the previous
    // document from being reused.
    variants_.Clear();
    stored_.Clear();
    backgroundRect_ = {};
    backgroundImage_ = -1;
    backgroundPattern_ = -1;
}

// A vertical length in content-stream units: page number 0 has no page
// height, so the writer's y conversion applies its scale without the flip.
double TvePDFImageWriter::lengthY(double y) const { return writer_.ToPdfY(0, y); }

void TvePDFImageWriter::RenderImage(const TveImageItem& item, const TGraphic& graphic) {
    // An empty graphic writes no XObject and places nothing.
    if (graphic.empty()) return;
    // Encoding works on this copy and may change ImagePixelFormat and StretchImage; the item's own
    // settings stay unchanged.
    TveImageSettings settings(item.ImageSettings);
    // The match is tested with the settings as the item gives them, before encoding alters the
    // copy.
    auto reusable = variants_.FindMatch(item.ImageIndex, item, settings, graphic.width(), graphic.height());
    int j = reusable ? *reusable : writeVariant(item, settings, graphic);
    PlaceImage(variants_.Name(item.ImageIndex, j), item);
}

TvePDFImageWriter::EncodedImage TvePDFImageWriter::encodeItem(const TveImageItem& item, TveImageSettings& settings,
                                                              const TGraphic& graphic) {
    // The system colour is resolved only for filling the bitmap. The variant records the
    // unresolved Brush.Color, which is what sameGround compares.
    TColor ground = ResolveSystemColor(item.Brush.Color);
    TveOutputImageFormat format = settings.OutputImageFormat();
    bool fax = format == ifCCITT3 || format == ifCCITT4;
    // Fax formats need one-bit pixels, so the bitmap is prepared in that layout from the start.
    if (fax) settings.ImagePixelFormat = pf1bit;
    PreparedBitmap prepared = PrepareItemBitmap(item, settings, graphic, ground);
    // Reduced from the prepared picture, so a transparent one is averaged as
    // it is shown: already combined with its ground.
    const bool downsampled = !fax && reduce(item, settings, prepared);
    const Bitmap& bitmap = prepared.get();
    // The format is chosen after preparation and reduction, so an automatic choice judges the
    // pixels actually written.
    format = ImageFormatFor(settings, bitmap);
    EncodedImage encoded{{}, bitmap.width(), bitmap.height(), false, format, downsampled};
    if (fax) {
        if (ccitt_) encoded.data = ccitt_(bitmap, format);
    } else if (format == ifJPEG) {
        encoded.data = EncodeJPEG(bitmap, settings.JPEGQuality());
        encoded.height = std::max(encoded.height, 2);
    } else {
        encoded.data = BitmapToRGB(bitmap);
        // Raw RGB samples are marked for Flate compression when the stream is written.
        encoded.needsFlate = true;
    }
    return encoded;
}

bool TvePDFImageWriter::reduce(const TveImageItem& item, const TveImageSettings& settings,
                               PreparedBitmap& prepared) const {
    const Bitmap& bitmap = prepared.get();
    // Without a DownsampleDPI, and for indexed or one-bit pixels, the picture is kept as it is.
    if (settings.DownsampleDPI <= 0 || bitsPerPixel(bitmap.pixelFormat()) <= 8) return false;
    const PicturePixels own{bitmap.width(), bitmap.height()};
    // The page's points: the content's scaling to the input resolution and
    // the item's coordinates cancel out.
    const double ppp = writer_.PointsPerPixel();
    const PicturePixels written =
        WrittenPicturePixels(own, item.Width * ppp, item.Height * ppp, settings.DownsampleDPI);
    // When WrittenPicturePixels returns the picture's own size, there is nothing to reduce.
    if (written == own) return false;
    // replace drops a borrowed picture, so the graphic's own pixels are never altered.
    prepared.replace(downsampleBitmap(bitmap, written.width, written.height));
    return true;
}

int TvePDFImageWriter::addVariant(const TveImageItem& item, TvePDFImageSettings variant) {
    const int j = variants_.Add(item.ImageIndex, variant);
    // The name is registered with the page resources under the image index and variant index, so
    // the content can refer to it.
    writer_.Resources().AddImage(item.ImageIndex, j, variants_.Name(item.ImageIndex, j), variant.ObjectNumber);
    return j;
}

// A picture whose encoded object equals one written before (the same
// background on every page of a deck) takes that object: the page's name
// for it refers to the one stored copy.
int TvePDFImageWriter::writeVariant(const TveImageItem& item, TveImageSettings& settings, const TGraphic& graphic) {
    EncodedImage encoded = encodeItem(item, settings, graphic);
    const TveOutputImageFormat format = encoded.format;
    bool fax = format == ifCCITT3 || format == ifCCITT4;
    const std::string samples = "/Width " + IntToStr(encoded.width) + "/Height " + IntToStr(encoded.height) +
                                "/BitsPerComponent " + (fax ? "1" : "8");
    std::string colour = "/ColorSpace/DeviceRGB";
    if (fax)
        colour = "/ColorSpace/DeviceGray /DecodeParms [<</K " + std::string(format == ifCCITT3 ? "0" : "-1") +
                 " /Columns " + IntToStr(encoded.width) + " /Rows " + IntToStr(encoded.height) + " >>]";
    // The format number and the "/raw" flag are part of the key, so identical bytes stored in
    // different formats or compression states never share an object.
    const std::string key = TvePDFImageStore::Key(
        samples + colour + "/format " + IntToStr(static_cast<int>(format)) + (encoded.needsFlate ? "/raw" : ""),
        encoded.data);
    const std::optional<int> stored = stored_.Find(key);
    // A stored object is reused through its number; otherwise a new number is taken.
    const int n = stored ? *stored : writer_.NewObjectNumber();
    TvePDFImageSettings variant(settings);
    variant.ObjectNumber = n;
    variant.Width = item.Width;
    variant.Height = item.Height;
    variant.GroundColor = item.Brush.Color;
    variant.Downsampled = encoded.downsampled;
    // The variant is added even when its data is already stored, so this item gets its own name
    // for the shared object and writes no second copy.
    int j = addVariant(item, variant);
    if (stored) return j;

    // The key is remembered before writing, so later identical pictures resolve to this object
    // number.
    stored_.Remember(key, n);
    // The /Name inside the object is the name of the variant that wrote it first.
    const std::string dictionary = "/Type/XObject/Subtype/Image/Name/" + variants_.Name(item.ImageIndex, j) + samples;
    writeImageObject(n, dictionary, colour, std::move(encoded.data), encoded.needsFlate, format);
    return j;
}

// The object goes out after the page, its dictionary on one line: "<< "
// dictionary filter colour "/Length " n ">>".
void TvePDFImageWriter::writeImageObject(int objectNumber, const std::string& dictionary,
                                         const std::string& colour, std::string data, bool deflate,
                                         TveOutputImageFormat format) {
    TvePDFStream stream;
    stream.objectNumber = objectNumber;
    stream.data = std::move(data);
    stream.compress = deflate;
    stream.dictionary = [&](const std::string& length, bool flate) {
        // FilterEntry is given the writer's flate flag, so the filter entry matches whether or not
        // the data was compressed.
        return TvePDFDictionary(TveDictionaryFraming::Inline)
            .AddEntries(" " + dictionary + FilterEntry(format, flate) + colour + "/Length " + length);
    };
    writer_.WriteDeferredStream(stream);
}

void TvePDFImageWriter::RenderImageStream(const TveImageStream& item) {
    // Each stream item gets a new object number. These are not looked up in the store.
    int n = writer_.NewObjectNumber();
    TvePDFImageSettings variant(item.ImageSettings);
    variant.ObjectNumber = n;
    variant.Width = item.Width;
    variant.Height = item.Height;
    int j = addVariant(item, variant);
    const std::string name = variants_.Name(item.ImageIndex, j);
    TvePDFStream stream;
    stream.objectNumber = n;
    stream.data.assign(item.Data.begin(), item.Data.end());
    // The flate flag is ignored here, and the filter is always DCTDecode, because the item's data
    // is given as JPEG.
    stream.dictionary = [&](const std::string& length, bool) {
        return TvePDFDictionary(TveDictionaryFraming::Inline)
            .AddEntries(" /Type/XObject/Subtype/Image/Name/" + name + "/Width " + IntToStr(item.PixelWidth) +
                        "/Height " + IntToStr(item.PixelHeight) +
                        "/BitsPerComponent 8/ColorSpace/DeviceRGB/Filter/DCTDecode/Length " + length);
    };
    writer_.WriteDeferredStream(stream);
    PlaceImage(name, item);
}

}  // namespace slidemint
