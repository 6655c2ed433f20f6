// SPDX-License-Identifier: GPL-2.0-or-later
// Document-level output of the PDF writer: header, catalog, page tree,
// shared resources, document information, cross-reference table, trailer.
#include <algorithm>

#include "pdf/creation_date.hpp"
#include "pdf/custom_pdf_engine.hpp"
#include "pdf/pdf_format.hpp"
#include "pdf/security/security_handlers.hpp"
#include "pdf/structure/structure_writer.hpp"
#include "platform/system_environment.hpp"

namespace slidemint {

namespace {

// "%PDF-1.4" and a comment of four bytes above 127, which tells file
// transfer programs that the file is binary.
std::string HeaderOf(const TvePDFVersion& version) {
    // Writes everything in the PDF that is not a page, around the per-page output. WriterBeginDoc
    // opens the sink, creates state_, sets the stream filters, fixes the creation date and
    // version, and writes the header. BeginSecurityAndCatalog does its work once per document,
    // from the first page or from WriterEndDoc. WriterEndDoc writes the objects gathered while
    // pages were rendered, then the cross-reference table and trailer, and finally releases
    // state_. Fixed object numbers for the catalog, page tree, resources, procset and info let
    // objects written early refer to ones written last. The writer state exists only between
    // OpenOutput and ReleaseWriterState.
    return "%PDF-" + version.Text() + "\r\n%\xE2\xE3\xCF\xD3\r\n";
}

// Whether text holds anything but blanks and control characters.
bool HasVisibleText(const std::u16string& text) {
    // Space and every code unit below it count as blank, so u"\t \n" gives false and u" a" gives
    // true; empty text also gives false.
    return std::any_of(text.begin(), text.end(), [](char16_t c) { return c > u' '; });
}

}  // namespace

void TveCustomPDFEngine::WriterBeginDoc() {
    TveCustomPlainsheetEngine::WriterBeginDoc();
    // OpenOutput creates state_, which every later step of this method and of the page hooks
    // reads, so it must come first.
    OpenOutput();
    // Streams of an unprotected document pass through untouched (and
    // uncopied); a protected one's go through its security handler.
    TvePDFObjectWriter::StreamCipher cipher;
    // Without encryption the cipher stays empty; with it, each stream is encrypted in place over
    // its whole size under its own object number.
    if (encryption_.Enabled)
        cipher = [this](std::string& data, int objectNumber) { EncryptStream(data, data.size(), objectNumber); };
    state_->writer.SetStreamFilters(compression_, std::move(cipher));
    const SystemEnvironment& environment = Environment();
    // The date is fixed once, so the info dictionary's /CreationDate and /ModDate and the file
    // identifier all use the same value.
    state_->creationDate = PdfCreationDate(environment.now(), environment.timeZoneBiasMinutes());
    // The version starts at 1.4 and only rises. For example, a tagged document whose handler needs
    // 1.4 ends at 1.5. It must be settled before the header below, which cannot be rewritten
    // later.
    state_->version = TvePDFVersion{1, 4};
    if (encryption_.Enabled) state_->version = std::max(state_->version, RequiredVersionOf(encryption_));
    // A tagged page names its tab order (/Tabs), which came with PDF 1.5.
    if (tagged_) state_->version = std::max(state_->version, TvePDFVersion{1, 5});
    state_->writer.Write(HeaderOf(state_->version));
    images_.BeginDocument();
}

void TveCustomPDFEngine::OpenOutput() {
    ByteSink* sink = nullptr;
    const bool toUserStream = Preferences().OutputToUserStream();
    if (toUserStream) {
        sink = UserStream();
        // Asking for user-stream output without a stream fails at once, before any writer state
        // exists.
        if (!sink) throw EngineError("PDF output to a user stream was asked for, but no UserStream is set");
    } else {
        // With no OutputPath, the file is named FileName() plus "." plus FileExtension.
        sink = &CreateOutputFile(OutputPath.empty() ? FileName() + "." + FileExtension : OutputPath);
    }
    // The writer's byte callback keeps the raw sink pointer, so the sink must outlive state_.
    state_ = std::make_unique<TvePDFDocumentState>(
        [sink](std::string_view bytes) { sink->write(bytes.data(), bytes.size()); });
    // This is remembered so that WriterEndDoc commits only a file it created, never a user stream.
    state_->outputIsFile = !toUserStream;
}

void TveCustomPDFEngine::BeginSecurityAndCatalog() {
    TvePDFDocumentState& state = WriterState();
    // This is called from every WriterBeginPage and from WriterEndDoc; the flag makes all calls
    // after the first do nothing.
    if (state.catalogWritten) return;
    // The identifier has to exist before the security handler starts, because the handler is given
    // it.
    state.fileIdentifier = FileIdentifierFor(encryption_, FileName() + FileExtension, state.creationDate);
    state.security.Begin(state.fileIdentifier, encryption_);
    // The catalog comes after the handler starts, so the handler's catalog entries and any
    // encrypted catalog strings are available.
    WriteCatalog();
}

void TveCustomPDFEngine::WriteCatalog() {
    TvePDFDocumentState& state = WriterState();
    WriteDictionary(TvePDFDictionary().AddEntries(GetCatalogEntries()), TvePDFDocumentState::kCatalogObject);
    state.catalogWritten = true;
}

std::string TveCustomPDFEngine::GetCatalogEntries() {
    std::string entries = "/Type/Catalog/Pages " + ObjectRef(TvePDFDocumentState::kPagesObject);
    if (HasOutlineEntries()) {
        // The outline root number is reserved here, while the catalog is written; WriteOutlines
        // later writes to it and does nothing while it is not positive.
        WriterState().outlinesObjectNumber = NewObjectNumber();
        entries += "/Outlines " + ObjectRef(WriterState().outlinesObjectNumber);
    }
    // A tagged document takes its viewer entries from StructureCatalogEntries, so exactly one of
    // the two branches adds them.
    if (tagged_) {
        entries += StructureCatalogEntries();
    } else {
        entries += viewerPreferences_.GetViewerEntries();
    }
    // Handler() can be null when no security is in use, and then no entries are added.
    if (const TvePDFSecurityHandler* handler = WriterState().security.Handler()) entries += handler->CatalogEntries();
    return entries;
}

void TveCustomPDFEngine::WriterEndDoc() {
    TvePDFDocumentState& state = WriterState();
    // A document whose pages were all left out still needs its catalog.
    BeginSecurityAndCatalog();
    // Outlines and the structure tree come after the pages, because their entries are gathered
    // while pages are rendered.
    if (HasOutlineEntries()) WriteOutlines();
    if (tagged_) WriteStructureTree(state.structure, state.structTreeRootObject, *this);
    WritePagesObject();
    images_.RegisterBackgroundPattern();
    WriteResources();
    WriteProcSet();
    WritePatterns();
    WriteFonts();
    WriteEncryptionDictionary();
    WriteInfo();
    // The trailer is written last, so that ObjectCount covers every object written before it.
    state.writer.WriteCrossReferenceAndTrailer(GetTrailerEntries());
    if (state.outputIsFile) CommitOutputFile();
    // This also ends the security handler; the output file has already been committed.
    ReleaseWriterState();
}

void TveCustomPDFEngine::WriterAbortDoc() {
    // State is released before the base class aborts; if no document was begun, the release does
    // nothing.
    ReleaseWriterState();
    TveCustomPlainsheetEngine::WriterAbortDoc();
}

void TveCustomPDFEngine::ReleaseWriterState() noexcept {
    // Returning on a null state lets abort and end both call this without harm.
    if (!state_) return;
    state_->security.End();
    state_.reset();
}

int TveCustomPDFEngine::PageCountOutput() const {
    // Only filled slots count. If pages 1 and 3 were output, pageInfoList has size 3 and the count
    // is 2.
    return static_cast<int>(std::count_if(state_->pageInfoList.begin(), state_->pageInfoList.end(),
                                          [](const auto& info) { return info.has_value(); }));
}

void TveCustomPDFEngine::WritePagesObject() {
    std::string kids;
    for (const auto& info : WriterState().pageInfoList) {
        // Empty slots are skipped here too, so the number of /Kids references equals /Count.
        if (!info) continue;
        if (!kids.empty()) kids += ' ';
        kids += ObjectRef(info->ObjectNumber);
    }
    WriteDictionary(TvePDFDictionary()
                        .Add("Type", "/Pages")
                        .Add("Count", " " + IntToStr(PageCountOutput()))
                        .Add("Kids", " [" + kids + "]"),
                    TvePDFDocumentState::kPagesObject);
}

void TveCustomPDFEngine::WriteResources() {
    TvePDFDocumentState& state = WriterState();
    if (state.fonts)
        for (std::size_t i = 0; i < state.fonts->size(); ++i)
            state.resources.AddFont("F" + std::to_string(i), (*state.fonts)[i].info().ObjectNumber);
    WriteDictionary(WriterState().resources.Dictionary(TvePDFDocumentState::kProcSetObject),
                    TvePDFDocumentState::kResourcesObject);
}

void TveCustomPDFEngine::WriteProcSet() {
    // /PDF is always listed; /Text and /ImageC are added only when text or images are rendered.
    std::string procSet = "[/PDF";
    if (ItemsToRender.contains(irText)) procSet += " /Text";
    if (ItemsToRender.contains(irImage)) procSet += " /ImageC";
    WriteObject(procSet + "]", TvePDFDocumentState::kProcSetObject, true);
}

std::string TveCustomPDFEngine::InfoTextEntry(const char* key, const std::u16string& value) {
    // A value with no visible character leaves the key out of the info dictionary altogether.
    if (!HasVisibleText(value)) return {};
    return std::string("/") + key + " <" + TextToPdfHex(value, TvePDFDocumentState::kInfoObject) + ">";
}

void TveCustomPDFEngine::WriteInfo() {
    constexpr int info = TvePDFDocumentState::kInfoObject;
    // The date is encrypted under the info object's number, and the same hex text serves both date
    // keys.
    const std::string date = StrToHex(EncryptString(WriterState().creationDate, info));
    std::string body = "/CreationDate <" + date + ">/ModDate <" + date + ">";
    body += "/Producer <" + StrToHex(EncryptString(kProducer, info)) + ">";
    const TveDocInfo& docInfo = DocInfo();
    body += InfoTextEntry("Author", docInfo.Author());
    body += InfoTextEntry("Keywords", docInfo.Keywords());
    body += InfoTextEntry("Creator", docInfo.Creator());
    body += InfoTextEntry("Title", docInfo.Title());
    body += InfoTextEntry("Subject", docInfo.Subject());
    WriteDictionary(TvePDFDictionary().AddEntries(body), info);
}

std::string TveCustomPDFEngine::GetTrailerEntries() {
    const TvePDFDocumentState& state = WriterState();
    return "/Root " + ObjectRef(TvePDFDocumentState::kCatalogObject) + "/Info " +
           ObjectRef(TvePDFDocumentState::kInfoObject) + "/Size " +
           IntToStr(state.writer.ObjectCount() + 1) + FileIdentifierEntries() +
           state.security.EncryptTrailerEntries();
}

std::string TveCustomPDFEngine::FileIdentifierEntries() {
    const TvePDFDocumentState& state = WriterState();
    // /ID is written only under active security or when alwaysWriteFileID_ asks for it; otherwise
    // the entry is empty.
    if (!state.security.Active() && !alwaysWriteFileID_) return {};
    return FileIdentifierEntry(state.fileIdentifier);
}

}  // namespace slidemint
