// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "engine/graphic.hpp"
#include "engine/items/image_item.hpp"
#include "pdf/images/background_texts.hpp"
#include "pdf/images/image_store.hpp"
#include "pdf/images/image_variants.hpp"
#include "pdf/images/item_bitmap.hpp"

#include <functional>
#include <string>

namespace slidemint {

class TvePDFWriterServices;
class TvePDFPatternWriter;
struct TvePageInfo;
struct TvePDFStream;

// Writes the image XObjects of a PDF document, the operators that place
// them, and the page background picture with its pattern "PI". It works
// through the writer's services and keeps the document's image variants;
// one instance serves one document at a time.
class TvePDFImageWriter {
public:
    using CcittEncoder = std::function<std::string(const Bitmap&, TveOutputImageFormat)>;

    // Hatched frame grounds take their patterns from `patterns`. Without a
    // fax encoder, fax-coded images get empty data.
    TvePDFImageWriter(TvePDFWriterServices& writer, TvePDFPatternWriter& patterns, CcittEncoder ccitt = {});

    void SetCcittEncoder(CcittEncoder ccitt) { ccitt_ = std::move(ccitt); }

    // Forgets the previous document's XObjects and background.
    void BeginDocument();

    // Writes (or reuses) the XObject of an image item showing `graphic` and
    // places it.
    void RenderImage(const TveImageItem& item, const TGraphic& graphic);
    // Writes the item's JPEG data as a new XObject and places it.
    void RenderImageStream(const TveImageStream& item);

    // The background picture as the XObject "Img0" among the deferred
    // objects, encoded by `settings`; returns its object number.
    int WriteBackgroundImage(const TPicture& picture, const TveImageSettings& settings);
    // Appends the background fill through the "PI" pattern to the page.
    void WriteBackgroundImageFill(const TvePageInfo& page, const TGraphic& picture, TveBackgroundDisplayType type);
    // Registers the "PI" pattern when a background picture was written.
    void RegisterBackgroundPattern();
    // Writes the "PI" pattern object when it is registered.
    void WriteBackgroundPattern();

    // Placement operators of XObject `name` for an item, with its frame in
    // front when the item's settings ask for one, appended to the page.
    void PlaceImage(const std::string& name, const TveImageItem& item);

    const TveImageVariants& ImageVariants() const { return variants_; }
    const BackgroundPlacement& BackgroundImageRect() const { return backgroundRect_; }

private:
    struct EncodedImage {
        std::string data;
        int width = 0;
        int height = 0;
        bool needsFlate = false;  // raw samples, to be deflated on the way out
        TveOutputImageFormat format = ifBMP;  // the one the data is in
        bool downsampled = false;  // fewer pixels than the picture has (DownsampleDPI)
    };

    // Replaces a direct-colour picture far larger than its place by one at
    // the settings' DownsampleDPI; whether it did.
    bool reduce(const TveImageItem& item, const TveImageSettings& settings, PreparedBitmap& prepared) const;
    EncodedImage encodeItem(const TveImageItem& item, TveImageSettings& settings, const TGraphic& graphic);
    int writeVariant(const TveImageItem& item, TveImageSettings& settings, const TGraphic& graphic);
    int addVariant(const TveImageItem& item, TvePDFImageSettings variant);
    void writeImageObject(int objectNumber, const std::string& dictionary, const std::string& colour,
                          std::string data, bool deflate, TveOutputImageFormat format);
    void writeFrame(const TveImageItem& item);
    std::string framePath(double p, double q, double fw, double fh) const;
    void writeFrameFill(const TveImageItem& item, const std::string& path);
    void writeFrameStroke(const TveImageItem& item, double p, double q, double fw, double fh);
    double lengthY(double y) const;

    TvePDFWriterServices& writer_;
    TvePDFPatternWriter& patterns_;
    CcittEncoder ccitt_;
    TveImageVariants variants_;
    TvePDFImageStore stored_;
    BackgroundPlacement backgroundRect_;
    int backgroundImage_ = -1;
    int backgroundPattern_ = -1;
};

}  // namespace slidemint
