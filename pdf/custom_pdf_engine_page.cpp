// SPDX-License-Identifier: GPL-2.0-or-later
// Page-level output of the PDF writer: the page dictionary, its content
// stream with the scaling operator and the background, and the objects
// produced while the page was rendered.
#include <algorithm>

#include "pdf/content/content_operators.hpp"
#include "pdf/custom_pdf_engine.hpp"
#include "pdf/pdf_format.hpp"

namespace slidemint {

// Writes one page at a time. WriterBeginPage makes sure the catalog exists and records the page's
// size in the slot for its page number. It reserves object numbers for the page, its content
// stream and that stream's length, then starts the content with the scaling operator and the
// background. Render hooks append to pageContent in between. WriterEndPage then writes the page
// dictionary, the content stream and the objects deferred during the page, in that order.
void TveCustomPDFEngine::WriterBeginPage() {
    TveCustomPlainsheetEngine::WriterBeginPage();
    ResetTextState();
    graphics_.BeginPage();
    // The first page writes the catalog; later pages find it already written.
    BeginSecurityAndCatalog();
    TvePDFDocumentState& state = WriterState();
    // Deferred objects are collected per page and flushed after this page's content stream is
    // written.
    state.writer.ClearDeferredObjects();

    const TvePageSettings& settings = CurrentPageSettings();
    TvePageInfo info;
    info.ObjectNumber = NewObjectNumber();
    // The size in points is the internal size times pointsPerPixel_; for example, 800 × 0.75 gives
    // 600.
    info.Width = settings.InternalWidth() * pointsPerPixel_;
    info.Height = settings.InternalHeight() * pointsPerPixel_;
    // Page numbers below 1 fall into slot 0. Resizing leaves empty slots for pages not output,
    // which the page tree and page count skip.
    const auto index = static_cast<std::size_t>(std::max(CurrentPage(), 1) - 1);
    if (state.pageInfoList.size() <= index) state.pageInfoList.resize(index + 1);
    state.pageInfoList[index] = info;
    state.currentPageIndex = index;
    const int pageNumber = static_cast<int>(index) + 1;
    state.pageContent.Begin([this](double x) { return ToPdfX(x); },
                            [this, pageNumber](double y) { return ToPdfY(pageNumber, y); });
    state.pageContent.Append(ScalingOperator()).LineEnd();

    // The content and length objects are reserved now, because the page dictionary refers to the
    // content stream and the stream's length is known only once it is written.
    state.contentObjectNumber = NewObjectNumber();
    state.pageAnnotRefs.clear();
    state.lengthObjectNumber = NewObjectNumber();
    WritePageBackground(info);
}

void TveCustomPDFEngine::WritePageBackground(const TvePageInfo& page) {
    TvePDFDocumentState& state = WriterState();
    // Our own background is no content a reader reads.
    if (tagged_) state.pageContent.LineEnd().Append(BeginMarkedContentText("Artifact"));
    state.pageContent.SaveState()
        .Append(FillColorText(ColorToRGBText(BackgroundColor())))
        .Append(" ")
        .Append(PathPaintText(PathPaint::EndPath))
        .Append(" ")
        .Append(RectangleText(0, 0, page.Width, page.Height))
        .Append(" ")
        .Append(PathPaintText(PathPaint::Fill))
        .Append(" ")
        .LineEnd();
    if (!BackgroundImage().empty()) {
        // The background image is written once per document and reused. If writing it returns a
        // negative number, no fill is drawn, and the next page tries again.
        if (state.backgroundImageObject < 0)
            state.backgroundImageObject = WriteBackgroundImage(BackgroundImage());
        if (state.backgroundImageObject >= 0) WriteBackgroundImageFill(page);
    }
    state.pageContent.RestoreState();
    if (tagged_) state.pageContent.LineEnd().Append(EndMarkedContentText());
}

std::string TveCustomPDFEngine::GetPageEntries() {
    const TvePDFDocumentState& state = WriterState();
    const TvePageInfo& page = *state.pageInfoList[state.currentPageIndex];
    std::string entries = "/Type/Page/Parent " + ObjectRef(TvePDFDocumentState::kPagesObject) +
                          "/MediaBox [0 0 " + FormatReal(page.Width) + " " + FormatReal(page.Height) +
                          "]/Resources " + ObjectRef(TvePDFDocumentState::kResourcesObject) +
                          "/Contents " + ObjectRef(state.contentObjectNumber);
    // Annotation references are appended with a leading space each. The list is trimmed of outer
    // blanks, and it is omitted when it is blank or hyperlinks are inactive.
    const auto first = state.pageAnnotRefs.find_first_not_of(' ');
    if (Preferences().ActiveHyperLinks && first != std::string::npos) {
        const auto last = state.pageAnnotRefs.find_last_not_of(' ');
        entries += "/Annots [" + state.pageAnnotRefs.substr(first, last - first + 1) + "]";
    }
    if (tagged_) entries += StructurePageEntries(static_cast<int>(state.currentPageIndex) + 1);
    const TvePresentationMode& presentation = viewerPreferences_.PresentationMode;
    return entries + TveViewerPreferences::GetTransitionEntries(presentation.Duration,
                                                                presentation.TransitionEffect);
}

void TveCustomPDFEngine::WriterEndPage() {
    // The graphics writer ends the page before the dictionary and content are written, so anything
    // it still has to add lands in this page.
    graphics_.EndPage();
    TvePDFDocumentState& state = WriterState();
    const TvePageInfo& page = *state.pageInfoList[state.currentPageIndex];
    WriteDictionary(TvePDFDictionary().AddEntries(GetPageEntries()), page.ObjectNumber);
    WritePageContentStream();
    state.writer.FlushDeferredObjects();
    TveCustomPlainsheetEngine::WriterEndPage();
}

void TveCustomPDFEngine::WritePageContentStream() {
    TvePDFDocumentState& state = WriterState();
    state.pageContent.LineEnd().Append(RestoreStateText()).LineEnd();
    TvePDFStream stream;
    stream.objectNumber = state.contentObjectNumber;
    stream.data = state.pageContent.Text();
    stream.compress = true;
    // The length goes in its own object because the stream's final size is known only after
    // compression or encryption; /Filter is added only when flate was actually applied.
    stream.length = TveStreamLength::FollowingObject;
    stream.lengthObjectNumber = state.lengthObjectNumber;
    stream.dictionary = [](const std::string& length, bool flate) {
        TvePDFDictionary dictionary;
        dictionary.Add("Length", " " + length);
        if (flate) dictionary.Add("Filter", " /FlateDecode");
        return dictionary;
    };
    state.writer.WriteStreamObject(stream);
}

}  // namespace slidemint
