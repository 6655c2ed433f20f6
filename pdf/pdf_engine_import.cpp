// SPDX-License-Identifier: GPL-2.0-or-later
// Pages of other PDFs drawn into the document.
#include <algorithm>
#include <map>
#include <set>

#include "pdf/import/imported_page_item.hpp"
#include "pdf/import/imported_page_writer.hpp"
#include "pdf/import/page_placement.hpp"
#include "pdf/pdf_engine.hpp"
#include "pdf/content/content_operators.hpp"
#include "pdf/pdf_format.hpp"

namespace slidemint {

// Sources are keyed by the address of the imported PDF object. pageOf is kept from drawing time
// through writing.
struct TvePDFEngine::ImportedSources {
    struct Source {
        TveImportedNumbers numbers;
        std::map<int, int> pageOf;  // source index -> document page number
    };
    std::map<const TveImportedPdf*, Source> sources;
    std::set<int> namedPages;  // document pages reached through a name
};

namespace {

// Page 3, for example, becomes the name "/Page3".
std::string PageDestinationName(int pageNumber) { return "/Page" + IntToStr(pageNumber); }

}  // namespace

TvePDFEngine::TvePDFEngine() : imported_(std::make_unique<ImportedSources>()) {}

TvePDFEngine::~TvePDFEngine() = default;

void TvePDFEngine::DrawImportedPage(const std::shared_ptr<TveImportedPdf>& source, int number, const TveRect& rect) {
    TveBandItem* target = TargetBandItem();
    // Without a source or a band item to draw into, the call does nothing. ReadPage throws before
    // any state below changes, so a page that fails to read leaves nothing recorded.
    if (!source || !target) return;
    std::shared_ptr<const TveImportedPage> page = source->ReadPage(number);
    const TveRect area = DrawingArea();
    auto item = std::make_unique<TveImportedPageItem>();
    item->Source = source;
    item->Page = std::move(page);
    // The rect is converted to internal units and shifted by the drawing area's origin.
    item->Rect = TveRect{ToInternalX(rect.Left) + area.Left, ToInternalY(rect.Top) + area.Top,
                         ToInternalX(rect.Right) + area.Left, ToInternalY(rect.Bottom) + area.Top};
    // Pages are recorded before any is written: the catalog, written with
    // the first page, knows every version the document needs.
    importedVersion_ = std::max(importedVersion_, item->Page->version);
    importedPageLinks_ = importedPageLinks_ || item->Page->linksToPages;
    // The key is the 0-based source index. Drawing the same source page again points it at the
    // later document page.
    imported_->sources[source.get()].pageOf[number - 1] = CurrentPage();
    target->Items.push_back(std::move(item));
}

void TvePDFEngine::WriterBeginDoc() {
    TveExPDFEngine::WriterBeginDoc();
    // Only the written-object numbers are cleared. The pages, version and link needs recorded
    // while drawing are kept for this document.
    for (auto& [source, state] : imported_->sources) state.numbers.clear();
    imported_->namedPages.clear();
    importedForms_ = 0;
    destinationsObject_ = 0;
}

void TvePDFEngine::WriterAbortDoc() {
    // An aborted document drops everything recorded, including the pages drawn.
    imported_->sources.clear();
    importedVersion_ = 0;
    importedPageLinks_ = false;
    TveExPDFEngine::WriterAbortDoc();
}

void TvePDFEngine::WriterEndDoc() {
    // destinationsObject_ is set only when the catalog named /Dests. The names come out sorted
    // because namedPages is a std::set, and pages that were never output are left out.
    if (destinationsObject_ > 0) {
        std::string names;
        for (const int page : imported_->namedPages)
            if (const TvePageInfo* info = OutputPageInfo(page))
                names += PageDestinationName(page) + " [" + ObjectRef(info->ObjectNumber) + " /Fit]";
        WriteDictionary(TvePDFDictionary(TveDictionaryFraming::Inline).AddEntries(names), destinationsObject_);
    }
    // A catalog still to be written (no page was output) names no
    // destinations: nothing would write them any more.
    importedPageLinks_ = false;
    TveExPDFEngine::WriterEndDoc();
    imported_->sources.clear();
    importedVersion_ = 0;
    importedPageLinks_ = false;
}

std::string TvePDFEngine::GetCatalogEntries() {
    std::string entries = TveExPDFEngine::GetCatalogEntries();
    if (importedPageLinks_) {
        // Numbered here, when the catalog is written, and filled in by WriterEndDoc.
        destinationsObject_ = NewObjectNumber();
        entries += "/Dests " + ObjectRef(destinationsObject_);
    }
    if (importedVersion_ > kBasePdfVersion)
        entries += "/Version /" + IntToStr(importedVersion_ / 10) + "." + IntToStr(importedVersion_ % 10);
    return entries;
}

void TvePDFEngine::RenderOtherItem(const TveDocumentItem& item) {
    const auto* imported = dynamic_cast<const TveImportedPageItem*>(&item);
    // Items that are not imported pages go to the base class.
    if (!imported) return TveExPDFEngine::RenderOtherItem(item);
    const TveImportedPage& page = *imported->Page;
    const int pageNumber = OutputPageNumber();
    const TvePageInfo* info = OutputPageInfo(pageNumber);
    if (!info) return;

    // The content is drawn inside the page's scaling operator: its target
    // is given in the coordinates before that scaling. Links lie in the
    // page's default space, in points.
    const TveRect& r = imported->Rect;
    // drawnOver is in the page's coordinates before its scaling operator. shownOver is in points
    // with y measured from the bottom: a height of 842, Bottom 400 and 0.75 points per pixel give
    // 542.
    const TvePDFBox drawnOver{ToPdfX(r.Left), ToPdfY(pageNumber, r.Bottom), ToPdfX(r.Right), ToPdfY(pageNumber, r.Top)};
    const double ppp = PointsPerPixel();
    const TvePDFBox shownOver{r.Left * ppp, info->Height - r.Bottom * ppp, r.Right * ppp, info->Height - r.Top * ppp};
    // Written as a negated test so that a zero, negative or NaN size all skip the item.
    if (!(drawnOver.Width() > 0) || !(drawnOver.Height() > 0)) return;

    ImportedSources::Source& source = imported_->sources[imported->Source.get()];
    // Sharing source.numbers lets pages of one source reuse the objects already written for this
    // document.
    TvePDFImportedPageWriter writer(*this, source.numbers);
    const TveImportedPageObjects objects =
        writer.Write(*imported->Source, page, PlacementMatrix(page.box, page.rotate, shownOver),
                     [this, &source](int sourceIndex) -> std::string {
                         const auto found = source.pageOf.find(sourceIndex);
                         if (found == source.pageOf.end()) return {};
                         if (const TvePageInfo* shown = OutputPageInfo(found->second))
                             return "[" + ObjectRef(shown->ObjectNumber) + " /Fit]";
                         if (destinationsObject_ <= 0) return {};
                         imported_->namedPages.insert(found->second);
                         return PageDestinationName(found->second);
                     });
    // The drawing uses drawnOver, while the links were placed with shownOver in default space.
    const std::string placement = ConcatMatrixText(PlacementMatrix(page.box, page.rotate, drawnOver).Text());
    if (objects.form == 0) {
        // A tagged page's drawing stands in the page's content with its marked content.
        PageContent().SaveState().Append(placement).LineEnd().Append(objects.content).LineEnd().RestoreState();
    } else {
        // Form names Pg1, Pg2 and so on are counted across the whole document, so each imported
        // form's name is unique.
        const std::string name = "Pg" + IntToStr(++importedForms_);
        Resources().AddForm(name, objects.form);
        PageContent().SaveState().Append(placement).Append(" ").Append(PaintXObjectText(name)).RestoreState();
    }
    // Each link annotation of the imported page joins the current page's annotation references.
    for (const int link : objects.links) WriterState().pageAnnotRefs += " " + ObjectRef(link);
}

}  // namespace slidemint
