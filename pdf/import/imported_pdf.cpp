// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/import/imported_pdf.hpp"

#include <exception>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>

#include "pdf/import/page_collector.hpp"
#include "pdf/import/pdf_import_error.hpp"

namespace slidemint {

namespace {

// The first of the warnings qpdf gathered since it was last asked: a part it
// had to repair or leave out, so the page would not be what was drawn.
std::string FirstWarning(QPDF& qpdf) {
    // qpdf hands back the warnings gathered since the last call and clears its list, so each call
    // here also throws away everything seen before it.
    const std::vector<QPDFExc> warnings = qpdf.getWarnings();
    // Only the first warning is reported; an empty string means there was none.
    return warnings.empty() ? std::string() : std::string(warnings.front().what());
}

}  // namespace

TveImportedPdf::TveImportedPdf(std::string fileName)
    : fileName_(std::move(fileName)), qpdf_(std::make_unique<QPDF>()) {}

TveImportedPdf::~TveImportedPdf() = default;

std::shared_ptr<TveImportedPdf> TveImportedPdf::Open(const std::filesystem::path& file) {
    std::shared_ptr<TveImportedPdf> pdf(new TveImportedPdf(file.string()));
    try {
        // Warnings are still gathered when suppressed, so FirstWarning can read them later.
        pdf->qpdf_->setSuppressWarnings(true);
        pdf->qpdf_->processFile(pdf->fileName_.c_str());
        // Reading every page here makes a broken page tree fail Open instead of a later ReadPage.
        pdf->qpdf_->getAllPages();
    } catch (const std::exception& error) {
        throw TvePDFImportError(pdf->fileName_, std::string("qpdf cannot read it: ") + error.what());
    }
    FirstWarning(*pdf->qpdf_);  // repairs of the file's structure: its pages are judged one by one
    return pdf;
}

int TveImportedPdf::PageCount() const {
    return static_cast<int>(qpdf_->getAllPages().size());
}

std::shared_ptr<const TveImportedPage> TveImportedPdf::ReadPage(int number) {
    // Clears warnings left by earlier calls, so the check after collecting judges only this page.
    FirstWarning(*qpdf_);
    TvePDFPageCollector collector(*this);
    std::shared_ptr<TveImportedPage> page;
    try {
        // Collect takes a 0-based index: page 1 is index 0.
        page = std::make_shared<TveImportedPage>(collector.Collect(number - 1));
    } catch (const TvePDFImportError& error) {
        // Records the objects qpdf read as null for this page, so any later page that reaches them
        // is refused too.
        collector.MarkBroken();
        throw TvePDFImportError(fileName_, "page " + std::to_string(number) + ": " + error.cause());
    } catch (const std::exception& error) {
        collector.MarkBroken();
        throw TvePDFImportError(fileName_, "page " + std::to_string(number) + ": qpdf cannot read it: " + error.what());
    }
    // A warning here means qpdf repaired or left out part of this page while reading it, so the
    // page is refused like one that threw.
    if (const std::string warning = FirstWarning(*qpdf_); !warning.empty()) {
        collector.MarkBroken();
        throw TvePDFImportError(fileName_, "page " + std::to_string(number) + ": qpdf cannot read it: " + warning);
    }
    // Commit is reached only after every check; on any throw above, the collector's new objects go
    // away with it and objects_ is unchanged.
    collector.Commit();
    return page;
}

int TveImportedPdf::PageIndexOf(QPDFObjGen id) const {
    try {
        return qpdf_->findPage(id);
    } catch (const std::exception&) {
        // findPage throws for an object that is not a page of this file.
        return -1;
    }
}

const TveImportedStructure& TveImportedPdf::Structure() const {
    if (!structure_) {
        try {
            structure_ = ReadImportedStructure(*qpdf_);
        } catch (const std::exception&) {
            structure_ = TveImportedStructure{};  // a damaged tree: the pages go untagged
        }
        // The tree is not judged by the warnings it raised; they are cleared so they are not
        // reported later.
        FirstWarning(*qpdf_);
    }
    return *structure_;
}

const TveImportedObject* TveImportedPdf::Object(QPDFObjGen id) const {
    const auto found = objects_.find(id);
    // Only objects committed by a successful ReadPage are found here.
    return found == objects_.end() ? nullptr : &found->second;
}

}  // namespace slidemint
