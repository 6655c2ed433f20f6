// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/ex_pdf_engine.hpp"

#include "pdf/images/ccitt_encoder.hpp"

namespace slidemint {

TveExPDFEngine::TveExPDFEngine(std::unique_ptr<TvePDFPreferences> preferences)
    : TveCustomPDFEngine(std::move(preferences)) {
    // The image writer's CCITT hook calls back through the virtual EncodeCCITT, so an override in
    // a subclass also serves images; the lambda holds this engine's pointer.
    ImageWriter().SetCcittEncoder(
        [this](const Bitmap& bitmap, TveOutputImageFormat format) { return EncodeCCITT(bitmap, format); });
}

std::string TveExPDFEngine::EncodeCCITT(const Bitmap& bitmap, TveOutputImageFormat format) {
    return slidemint::EncodeCCITT(bitmap, format);
}

void TveExPDFEngine::WriterBeginDoc() {
    TveCustomPDFEngine::WriterBeginDoc();
    // The list is made only after the base class has begun the document, so notes added from then
    // on have a list to join.
    CreateAnnotationList();
}

void TveExPDFEngine::WriterEndPage() {
    // The page's references are collected before the base class ends the page, so they are in
    // pageAnnotRefs before that step runs.
    CollectPageAnnotations(CurrentPage());
    TveCustomPDFEngine::WriterEndPage();
}

void TveExPDFEngine::WriterEndDoc() {
    // The annotation objects go out first, ahead of the closing objects the base class writes.
    WriteAnnotations();
    TveCustomPDFEngine::WriterEndDoc();
}

void TveExPDFEngine::WriterAbortDoc() {
    // The list is dropped unwritten before the base abort runs.
    DiscardAnnotationList();
    TveCustomPDFEngine::WriterAbortDoc();
}

}  // namespace slidemint
