// SPDX-License-Identifier: GPL-2.0-or-later
// Metafile playback operations of the engine: metafiles handed to the
// engine and the drawing painted on a page's canvas become page items.

#include <cmath>
#include <optional>

#include "engine/custom_document_engine.hpp"
#include "engine/metafile/metafile_error.hpp"
#include "engine/metafile/metafile_processor.hpp"
#include "engine/metafile/emf_frame.hpp"
#include "platform/imaging/jpeg_codec.hpp"

namespace slidemint {
namespace {

void configure(TveMetafileProcessor& player, const TveCustomDocumentEngine& engine) {
    // The engine's font layer unless playback was given one of its own.
    player.Fonts = engine.MetafileFonts ? engine.MetafileFonts.get() : engine.SystemFontsInUse().get();
    player.ResolutionX = engine.InputXRes > 0 ? double(engine.ScreenResolution()) / engine.InputXRes : 1.0;
    player.ResolutionY = engine.InputYRes > 0 ? double(engine.ScreenResolution()) / engine.InputYRes : 1.0;
}

// The pixels of a bitmap, icon or JPEG graphic.
std::optional<Bitmap> pictureOf(const TGraphic& graphic) {
    if (const auto* bitmap = dynamic_cast<const TBitmap*>(&graphic)) return bitmap->bitmap();
    if (const auto* icon = dynamic_cast<const TIcon*>(&graphic)) return icon->image();
    if (const auto* jpeg = dynamic_cast<const TJPEGImage*>(&graphic)) {
        try {
            return decodeJpeg(jpeg->encoded(), "a JPEG graphic");
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace

void TveCustomDocumentEngine::PlayMetafile(const TMetafile& metafile) { PlayMetafileAt(metafile, 0, 0); }

void TveCustomDocumentEngine::PlayMetafileAt(const TMetafile& metafile, double x, double y) {
    if (!documentOpen_ || !target_ || metafile.emf().empty()) return;
    TveMetafileProcessor player(*this, ToInternalX(x) + area_.Left, ToInternalY(y) + area_.Top);
    configure(player, *this);
    // A metafile whose size was set to other than its picture's is played
    // at the size it was given. Headers round the frame to hundredths of a
    // millimetre and the device to whole millimetres, so a size within 1%
    // is the picture's own.
    if (const auto picture = EmfFrameSize(metafile.emf());
        picture && metafile.width() > 0 && metafile.height() > 0) {
        const double scaleX = metafile.width() / picture->width, scaleY = metafile.height() / picture->height;
        if (std::abs(scaleX - 1) > 0.01 || std::abs(scaleY - 1) > 0.01) {
            player.PlacementX = scaleX;
            player.PlacementY = scaleY;
        }
    }
    try {
        player.Play(metafile.emf(), "handed to the engine");
    } catch (const EInvalidMetafile& error) {
        ReportError<EInvalidMetafile>(error.what());
    }
}

void TveCustomDocumentEngine::DrawGraphicAsMetafile(const TveRect& rect, const TGraphic& graphic) {
    if (!documentOpen_ || !target_ || graphic.empty()) return;
    const auto* metafile = dynamic_cast<const TMetafile*>(&graphic);
    if (!metafile) {
        // A picture is drawn into a metafile of its own size first.
        std::optional<Bitmap> picture = pictureOf(graphic);
        if (!picture) {
            ReportError<EUnsupportedGraphics>();
            return;
        }
        TveCanvas canvas(picture->width(), picture->height());
        canvas.Environment = environment_;
        canvas.Draw(0, 0, *picture);
        DrawGraphicAsMetafile(rect, canvas.Close());
        return;
    }
    if (metafile->emf().empty()) return;
    const TveRect box{ToInternalX(rect.Left) + area_.Left, ToInternalY(rect.Top) + area_.Top,
                      ToInternalX(rect.Right) + area_.Left, ToInternalY(rect.Bottom) + area_.Top};
    TveMetafileProcessor player(*this, box.Left, box.Top);
    configure(player, *this);
    // The metafile's own pixels are stretched over the rectangle.
    player.ResolutionX = player.ResolutionY = 1.0;
    player.PlacementX = box.width() / metafile->width();
    player.PlacementY = box.height() / metafile->height();
    try {
        player.Play(metafile->emf(), "drawn as a graphic");
    } catch (const EInvalidMetafile& error) {
        ReportError<EInvalidMetafile>(error.what());
    }
}

void TveCustomDocumentEngine::PlayMetafileIntoPage(const TMetafile& metafile, double x, double y) {
    if (!documentOpen_ || !target_ || metafile.emf().empty()) return;
    TveMetafileProcessor player(*this, x + area_.Left, y + area_.Top);
    configure(player, *this);
    player.PlayingPage = true;
    player.RescaleEveryMapMode = !(engineCapabilities_ & capability::NoMetafileRescaling);
    try {
        player.Play(metafile.emf(), "of page " + std::to_string(currentPage_));
    } catch (const EInvalidMetafile& error) {
        ReportError<EInvalidMetafile>(error.what());
    }
}

void TveCustomDocumentEngine::playPageCanvas() {
    if (!canvas_ || canvas_->Empty()) return;
    PlayMetafileIntoPage(canvas_->Close(), 0, 0);
}

void TveCustomDocumentEngine::openPageCanvas() {
    const TvePageGeometry page = CurrentPageSettings().Geometry();
    const double toInput = double(InputXRes > 0 ? InputXRes : ScreenResolution()) / ScreenResolution();
    const double toInputY = double(InputYRes > 0 ? InputYRes : ScreenResolution()) / ScreenResolution();
    canvas_ = std::make_unique<TveCanvas>(static_cast<int>(std::lround(page.Width * toInput)),
                                          static_cast<int>(std::lround(page.Height * toInputY)));
    canvas_->Fonts = MetafileFonts.get();
    canvas_->Environment = environment_;
}

}  // namespace slidemint
