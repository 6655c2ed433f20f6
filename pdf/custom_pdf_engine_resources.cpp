// SPDX-License-Identifier: GPL-2.0-or-later
// The resource hooks of the PDF writer: image items, the background
// picture, the pattern objects and the font objects, written by the image,
// pattern and font writers.
#include "pdf/custom_pdf_engine.hpp"
#include "pdf/fonts/font_writer.hpp"

namespace slidemint {

// Draws images through images_ only when ItemsToRender contains irImage. Each image is wrapped in
// a figure span: BeginFigure returns -1 and writes nothing when there is no structure tree, and
// EndFigure closes only a real figure. The background picture and patterns go through images_ and
// patterns_. WriteFonts gives the gathered fonts to the font writer, together with the encoding,
// embedding and compression settings.
void TveCustomPDFEngine::RenderImage(const TveImageItem& item) {
    if (!ItemsToRender.contains(irImage)) return;
    const TGraphic* graphic = ImageAt(item.ImageIndex);
    if (!graphic) return;
    const int figure = BeginFigure(item);
    images_.RenderImage(item, *graphic);
    EndFigure(figure);
}

void TveCustomPDFEngine::RenderImageStream(const TveImageStream& item) {
    if (!ItemsToRender.contains(irImage)) return;
    const int figure = BeginFigure(item);
    images_.RenderImageStream(item);
    EndFigure(figure);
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

void TveCustomPDFEngine::WriteFonts() {
    TvePDFDocumentState& state = WriterState();
    // With no fonts gathered, no font objects are written.
    if (!state.fonts) return;
    const FontWriteSettings settings{FontEncoding, Preferences().EmbedTrueTypeFonts, FontEmbedExcludeList,
                                     compression_.Enabled};
    slidemint::WriteFonts(*state.fonts, settings, *SystemFontsInUse(), *this);
}

}  // namespace slidemint
