// SPDX-License-Identifier: GPL-2.0-or-later
// The presentation's slides as the office's own PDF export draws them.
#include <algorithm>
#include <chrono>
#include <system_error>

#include <com/sun/star/frame/XStorable.hpp>

#include "app/renderer/file_url.hpp"
#include "app/renderer/libreoffice_presentation.hpp"
#include "app/renderer/renderer_error.hpp"
#include "app/renderer/uno_environment.hpp"

namespace slidemint {

namespace {

// Pages only: one per slide, hidden ones too, so that page N is slide N;
// nothing that the document around them gets from elsewhere (bookmarks,
// notes, document information) or that would only be stripped (form fields,
// notes pages). Tags only when the document is tagged: then its structure
// tree and marked content are taken over with the pages. PDF 1.5 is the lowest version the filter offers
// that keeps transparency. Pictures are compressed as its own export does
// by default (JPEG quality 90, no reduction): filter data that leaves these
// out gets lower values than the export's defaults.
css::uno::Sequence<css::beans::PropertyValue> pdfFilterData(bool tagged) {
    return makeProperties({makeProperty("ExportBookmarks", css::uno::Any(false)),
                           makeProperty("ExportNotesPages", css::uno::Any(false)),
                           makeProperty("ExportOnlyNotesPages", css::uno::Any(false)),
                           makeProperty("ExportNotes", css::uno::Any(false)),
                           makeProperty("UseTaggedPDF", css::uno::Any(tagged)),
                           makeProperty("ExportFormFields", css::uno::Any(false)),
                           makeProperty("ExportHiddenSlides", css::uno::Any(true)),
                           makeProperty("IsSkipEmptyPages", css::uno::Any(false)),
                           makeProperty("IsAddStream", css::uno::Any(false)),
                           makeProperty("EmbedStandardFonts", css::uno::Any(false)),
                           makeProperty("SelectPdfVersion", css::uno::Any(sal_Int32(15))),
                           makeProperty("UseLosslessCompression", css::uno::Any(false)),
                           makeProperty("Quality", css::uno::Any(sal_Int32(90))),
                           makeProperty("ReduceImageResolution", css::uno::Any(false)),
                           makeProperty("OpenBookmarkLevels", css::uno::Any(sal_Int32(0)))});
}

css::uno::Sequence<css::beans::PropertyValue> pdfStoreArguments(bool tagged) {
    return makeProperties({makeProperty("FilterName", css::uno::Any(rtl::OUString("impress_pdf_Export"))),
                           makeProperty("FilterData", css::uno::Any(pdfFilterData(tagged)))});
}

// The time limit of one call, stretched over a whole deck for the duration
// of its export: each slide has the time a call of its own would have.
class DeckTimeLimit {
public:
    DeckTimeLimit(OfficeSession& session, int slides) : session_(session), limit_(session.timeLimit()) {
        session_.setTimeLimit(limit_ * std::max(1, slides));
    }
    ~DeckTimeLimit() { session_.setTimeLimit(limit_); }
    DeckTimeLimit(const DeckTimeLimit&) = delete;
    DeckTimeLimit& operator=(const DeckTimeLimit&) = delete;

private:
    OfficeSession& session_;
    std::chrono::milliseconds limit_;
};

}  // namespace

void LibreOfficePresentation::exportPdf(const std::filesystem::path& pdfFile, bool tagged) {
    const std::string what = "exporting its slides as PDF pages";
    if (!document_.is()) throw RendererError(file_, what + ": the presentation is closed");
    // A stale file must not pass for the slides when the office writes none.
    std::error_code ignored;
    std::filesystem::remove(pdfFile, ignored);
    const int slides = slideCount();
    DeckTimeLimit limit(*session_, slides);
    session_->call(file_, run_, what, [&] {
        css::uno::Reference<css::frame::XStorable> storable(document_, css::uno::UNO_QUERY_THROW);
        storable->storeToURL(toOUString(fileUrlFromPath(pdfFile)), pdfStoreArguments(tagged));
    });
    if (!std::filesystem::is_regular_file(pdfFile, ignored))
        throw RendererError(file_, what + ": the office suite wrote no PDF to " + pdfFile.string());
}

}  // namespace slidemint
