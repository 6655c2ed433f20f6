// SPDX-License-Identifier: GPL-2.0-or-later
// Construction, properties and the document lifecycle of the engine.

#include "engine/custom_document_engine.hpp"

#include "engine/doc_settings.hpp"
#include "engine/drawing/paragraph_recorder.hpp"
#include "engine/drawing/table_recorder.hpp"
#include "engine/engine_state.hpp"
#include "engine/output_file.hpp"
#include "platform/desktop_shell.hpp"
#include "platform/system_environment.hpp"

namespace slidemint {

// unitFactor_ can call ScreenResolution() here because environment_ is declared before it and so
// is already set; InputXRes and InputYRes both start at that screen resolution.
TveCustomDocumentEngine::TveCustomDocumentEngine(std::unique_ptr<TvePreferences> preferences)
    : TveEngineSettings(std::move(preferences), this),
      InputXRes(SystemEnvironment::current().screenPPI()),
      InputYRes(SystemEnvironment::current().screenPPI()),
      environment_(&SystemEnvironment::current()),
      unitFactor_(UnitFactor(muInches, ScreenResolution())) {
    // The initializer only set unitFactor_; this call also copies the factor into the page, text
    // formatting and table settings.
    SetMeasurementUnit(muInches);
}

// Unlinking keeps the settings object from holding a link to a destroyed engine; an output file
// still open is discarded, not committed.
TveCustomDocumentEngine::~TveCustomDocumentEngine() {
    if (settings_) settings_->UnlinkEngine(*this);
    DiscardOutputFile();
}

std::string TveCustomDocumentEngine::About() { return "Slidemint document engine"; }

std::string TveCustomDocumentEngine::Version() { return "0.1.0"; }

// ---- properties -------------------------------------------------------------

int TveCustomDocumentEngine::ScreenResolution() const { return environment_->screenPPI(); }

// A call with the environment already in use does nothing. The old environment is kept so
// EnvironmentChanged can compare against its resolution.
void TveCustomDocumentEngine::SetEnvironment(SystemEnvironment& environment) {
    if (documentOpen_ || &environment == environment_) return;
    SystemEnvironment& previous = *environment_;
    environment_ = &environment;
    EnvironmentChanged(previous);
}

// Only values still equal to the old resolution follow the new one. Example: old 96, new 144,
// InputXRes 96 and InputYRes 300 give InputXRes 144 while InputYRes stays 300.
void TveCustomDocumentEngine::EnvironmentChanged(const SystemEnvironment& previous) {
    const int oldResolution = previous.screenPPI();
    const int resolution = ScreenResolution();
    if (InputXRes == oldResolution) InputXRes = resolution;
    if (InputYRes == oldResolution) InputYRes = resolution;
    if (ImageSettings().SourceDPI() == oldResolution) ImageSettings().SetSourceDPI(resolution);
    // The page gets 0 while the engine uses the process's default environment, otherwise the new
    // resolution.
    page_.SetScreenResolution(environment_ == &SystemEnvironment::current() ? 0 : resolution);
    // Re-derives the unit factor from the new resolution and passes it on to the page, text
    // formatting and table settings.
    SetMeasurementUnit(measurementUnit_);
}

void TveCustomDocumentEngine::SetMeasurementUnit(TveUnitType unit) {
    measurementUnit_ = unit;
    unitFactor_ = UnitFactor(unit, ScreenResolution());
    page_.SetUnitFactor(unitFactor_);
    textFormatting_.UnitFactor = unitFactor_;
    tableSettings_.UnitFactor = unitFactor_;
}

// The drawing area depends on the reference point, so it is recomputed at once.
void TveCustomDocumentEngine::SetReferencePoint(TveReferencePoint point) {
    referencePoint_ = point;
    recomputeArea();
}

void TveCustomDocumentEngine::SetSettings(TveDocSettings* settings) {
    if (settings_) settings_->UnlinkEngine(*this);
    settings_ = settings;
    if (settings_) settings_->LinkEngine(*this);
}

// The extension is cut only after the last '/', '\' or ':'. Example: "out/report.v2.pdf" gives
// "out/report.v2", while "dir.d/readme" stays as it is because its dot lies before the separator.
void TveCustomDocumentEngine::SetFileNameValue(const std::string& name) {
    if (documentOpen_) return;
    const std::size_t separator = name.find_last_of("/\\:");
    const std::size_t dot = name.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && (separator == std::string::npos || dot > separator);
    fileName_ = hasExtension ? name.substr(0, dot) : name;
}

const TGraphic* TveCustomDocumentEngine::ImageAt(int index) const {
    if (index < 0 || index >= ImageCount()) return nullptr;
    return images_[static_cast<std::size_t>(index)].get();
}

// currentPage_ is 0 outside a document, so the engine's own page settings are returned then.
const TvePageSettings& TveCustomDocumentEngine::CurrentPageSettings() const {
    const TvePageItem* page = pageAt(currentPage_);
    return page ? page->PageSettings : page_;
}

// Page numbers are 1-based, so page n is held at pages_[n-1].
TvePageItem* TveCustomDocumentEngine::pageAt(int pageNumber) const {
    if (pageNumber < 1 || pageNumber > static_cast<int>(pages_.size())) return nullptr;
    return pages_[static_cast<std::size_t>(pageNumber - 1)].get();
}

bool TveCustomDocumentEngine::SupportsImageFormat(TveOutputImageFormat, std::string& message) {
    message.clear();
    return true;
}

// An unassigned event is skipped.
void TveCustomDocumentEngine::fire(const NotifyEvent& event) {
    if (event) event(*this);
}

// ---- lifecycle ------------------------------------------------------------------

void TveCustomDocumentEngine::BeginDoc() {
    // A second BeginDoc while a document is open is ignored.
    if (documentOpen_) return;
    // A cancelled setup dialog leaves the engine untouched: no event fires and no document opens.
    if (Preferences().ShowSetupDialog() && !runSetupDialog()) {
        engineStatus_ = esSetupCancelled;
        return;
    }
    fire(OnBeforeBeginDoc);
    // The document must be open before NewPage, which does nothing otherwise.
    openDocument();
    try {
        NewPage();
        // The flag is set before the call, so abortDocument also calls WriterAbortDoc when
        // WriterBeginDoc itself throws.
        writerStarted_ = true;
        WriterBeginDoc();
    } catch (...) {
        abortDocument();
        throw;
    }
    engineStatus_ = esDocumentBegun;
    fire(OnAfterBeginDoc);
}

bool TveCustomDocumentEngine::runSetupDialog() {
    // An assigned SetupDialog takes precedence over the writer's own dialog. Any result other than
    // mrCancel counts as accepted.
    const int result = SetupDialog ? SetupDialog(*this) : ShowDefaultSetupDialog();
    return result != mrCancel;
}

int TveCustomDocumentEngine::ShowDefaultSetupDialog() { return mrOk; }

void TveCustomDocumentEngine::openDocument() {
    // The flag is set first because SaveEngineState records nothing outside a document. The
    // snapshot taken here is what closeDocument restores.
    documentOpen_ = true;
    clearDocumentLists();
    createdFiles_.clear();
    SaveEngineState();
    beginDocState_ = std::make_unique<TveEngineState>(captureState());
}

void TveCustomDocumentEngine::NewPage() {
    if (!documentOpen_) return;
    // The page being left gets its canvas played into it first; with ProcessAfterEachPage it is
    // also rendered at once.
    if (currentPage_ > 0) {
        playPageCanvas();
        if (Preferences().ProcessAfterEachPage()) {
            try {
                renderPage(currentPage_);
            } catch (...) {
                abortDocument();
                throw;
            }
        }
    }
    ++pageCount_;
    currentPage_ = pageCount_;
    // The new page is built from the engine's current page settings and becomes the recording
    // target.
    pages_.push_back(std::make_unique<TvePageItem>(this, page_));
    selectTarget(bkPage);
    openPageCanvas();
}

void TveCustomDocumentEngine::SetCurrentPage(int pageNumber) {
    // With ProcessAfterEachPage, earlier pages are already rendered, so going back to one is
    // silently refused.
    if (Preferences().ProcessAfterEachPage()) return;
    if (pageNumber < 1 || pageNumber > pageCount_) {
        ReportError<EInvalidPageNumber>();
        return;
    }
    // The canvas of the page being left is played into it before switching.
    if (currentPage_ > 0) playPageCanvas();
    currentPage_ = pageNumber;
    selectTarget(bkPage);
}

void TveCustomDocumentEngine::EndDoc() {
    if (!documentOpen_) return;
    try {
        // The last page's canvas must be played into the page before the pages are rendered.
        playPageCanvas();
        renderAllPages();
        finishDocument();
    } catch (...) {
        abortDocument();
        throw;
    }
    // The finished file is opened only after success; closeDocument then restores the state saved
    // at BeginDoc.
    openFinishedFile();
    closeDocument();
    engineStatus_ = esDocumentEnded;
}

void TveCustomDocumentEngine::renderAllPages() {
    // NewPage has already rendered every earlier page, so only the last one remains.
    if (Preferences().ProcessAfterEachPage()) {
        renderPage(currentPage_);
        return;
    }
    for (int n = 1; n <= pageCount_; ++n) {
        // currentPage_ and the target follow the loop so that the render hooks see the page being
        // rendered.
        currentPage_ = n;
        selectTarget(bkPage);
        renderPage(n);
    }
}

void TveCustomDocumentEngine::finishDocument() {
    fire(OnBeforeEndDoc);
    // Pages are freed before WriterEndDoc, and target_ is cleared because it may point into them.
    pages_.clear();
    target_ = nullptr;
    WriterEndDoc();
    writerStarted_ = false;
    // Commits the output file unless the writer has already done so.
    CommitOutputFile();
    fire(OnAfterEndDoc);
}

void TveCustomDocumentEngine::openFinishedFile() {
    // Only the first created file is opened.
    if (Preferences().OpenAfterCreate() && !createdFiles_.empty())
        DesktopShell::current().openDocument(createdFiles_.front());
}

void TveCustomDocumentEngine::closeDocument() noexcept {
    if (!documentOpen_) return;
    try {
        // Errors from restoring are swallowed so that this noexcept close always finishes.
        if (beginDocState_) applyState(*beginDocState_);
    } catch (...) {
        // A writer that refuses the saved image format keeps its current one.
    }
    beginDocState_.reset();
    clearDocumentLists();
    documentOpen_ = false;
}

void TveCustomDocumentEngine::clearDocumentLists() noexcept {
    for (TveBandItem& band : bands_) band = TveBandItem();
    canvas_.reset();
    pages_.clear();
    images_.clear();
    states_.clear();
    paragraph_.reset();
    table_.reset();
    currentPage_ = 0;
    pageCount_ = 0;
    target_ = nullptr;
    targetBand_ = bkPage;
}

void TveCustomDocumentEngine::abortDocument() noexcept {
    // The flag is cleared first so WriterAbortDoc runs at most once per document.
    if (writerStarted_) {
        writerStarted_ = false;
        WriterAbortDoc();
    }
    DiscardOutputFile();
    closeDocument();
    engineStatus_ = esOutputFailed;
}

// ---- output files ---------------------------------------------------------------

ByteSink& TveCustomDocumentEngine::CreateOutputFile(const std::string& fullName) {
    try {
        // An open file is committed before the next one is created, so one document can produce
        // several files.
        if (outputFile_) CommitOutputFile();
        outputFile_ = std::make_unique<OutputFile>(fullName);
    } catch (const std::exception&) {
        engineStatus_ = esOutputFailed;
        DiscardOutputFile();
        // On failure every file created earlier in this document is deleted as well.
        for (const std::string& created : createdFiles_) std::remove(created.c_str());
        closeDocument();
        throw EFileCreateError();
    }
    // The name is recorded only once the file was created.
    createdFiles_.push_back(fullName);
    return *outputFile_;
}

void TveCustomDocumentEngine::CommitOutputFile() {
    if (!outputFile_) return;
    // outputFile_ is emptied before commit, so even when commit throws, a later Commit or Discard
    // does not touch this file again.
    std::unique_ptr<OutputFile> file = std::move(outputFile_);
    file->commit();
}

void TveCustomDocumentEngine::DiscardOutputFile() noexcept {
    if (!outputFile_) return;
    outputFile_->discard();
    outputFile_.reset();
}

// ---- writer hooks: the base writes nothing --------------------------------------------

void TveCustomDocumentEngine::WriterBeginDoc() {}
void TveCustomDocumentEngine::WriterBeginPage() {}
void TveCustomDocumentEngine::WriterEndPage() {}
void TveCustomDocumentEngine::WriterEndDoc() {}
void TveCustomDocumentEngine::WriterAbortDoc() {}

}  // namespace slidemint
