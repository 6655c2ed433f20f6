// The image hooks of the PDF writer: image items, the background picture
// and the pattern objects, written by the image and pattern writers.
#include "pdf/custom_pdf_engine.hpp"

namespace slidemint {

void TveCustomPDFEngine::RenderImage(const TveImageItem& item) {
    if (!ItemsToRender.contains(irImage)) return;
    const TGraphic* graphic = ImageAt(item.ImageIndex);
    if (graphic) images_.RenderImage(item, *graphic);
}

void TveCustomPDFEngine::RenderImageStream(const TveImageStream& item) {
    if (ItemsToRender.contains(irImage)) images_.RenderImageStream(item);
}

int TveCustomPDFEngine::WriteBackgroundImage(const TPicture& picture) {
    return images_.WriteBackgroundImage(picture, ImageSettings());
}

void TveCustomPDFEngine::WriteBackgroundImageFill(const TvePageInfo& page) {
    if (const TGraphic* picture = BackgroundImage().Graphic())
        images_.WriteBackgroundImageFill(page, *picture, BackgroundImageDisplayType());
}

void TveCustomPDFEngine::WritePatterns() {
    patterns_.WriteHatchPatterns();
    images_.WriteBackgroundPattern();
}

void TveCustomPDFEngine::ResetTextState() {}

void TveCustomPDFEngine::WriteFonts() {}

}  // namespace slidemint
