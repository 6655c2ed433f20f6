// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/conversion/office_pages.hpp"

#include <filesystem>

#include "app/renderer/presentation_renderer.hpp"
#include "app/renderer/renderer_error.hpp"
#include "pdf/import/imported_pdf.hpp"
#include "pdf/import/pdf_import_error.hpp"
#include "pdf/pdf_engine.hpp"

namespace slidemint {

std::shared_ptr<TveImportedPdf> ExportOfficePages(Presentation& presentation, const std::string& workFolder,
                                                  bool tagged, std::string& cause) {
    const std::filesystem::path file = std::filesystem::path(workFolder) / kOfficePagesFile;
    try {
        presentation.exportPdf(file, tagged);
        return TveImportedPdf::Open(file);
    } catch (const RendererTimeoutError&) {
        throw;  // the office is gone: nothing left to fall back on
    } catch (const OfficeDiedError&) {
        // A dead office is rethrown just like a timeout.
        throw;
    } catch (const RendererError& error) {
        cause = "the office cannot draw its slides as PDF pages (" + error.cause() + ")";
    } catch (const TvePDFImportError& error) {
        cause = "the office's PDF pages cannot be read (" + error.cause() + ")";
    }
    // Reached only after one of the two recoverable errors, with cause set; the caller then gets
    // an empty pointer.
    return nullptr;
}

std::string PlaceOfficePage(TvePDFEngine& engine, const std::shared_ptr<TveImportedPdf>& pages, int number,
                            SlidePixelSize size) {
    // Slide numbers past the office PDF's page count are refused before anything is drawn. A
    // 12-slide deck whose office PDF has 10 pages reports "(it has 10)" for slide 11.
    if (number > pages->PageCount())
        return "the office's PDF has no page for it (it has " + std::to_string(pages->PageCount()) + ")";
    try {
        // The page is stretched onto the rectangle from the origin to the slide's pixel width and
        // height.
        engine.DrawImportedPage(pages, number,
                                TveRect{0, 0, static_cast<double>(size.width), static_cast<double>(size.height)});
    } catch (const TvePDFImportError& error) {
        return "its page in the office's PDF cannot be read (" + error.cause() + ")";
    }
    // An empty string means the page was drawn.
    return {};
}

}  // namespace slidemint
