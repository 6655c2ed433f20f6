// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/custom_pdf_engine.hpp"

#include "engine/units.hpp"
#include "pdf/content/content_operators.hpp"
#include "pdf/pdf_format.hpp"
#include "pdf/fonts/character_sets.hpp"
#include "pdf/system_colors.hpp"
#include "platform/system_environment.hpp"

namespace slidemint {

// screenPPI_ is declared before pointsPerPixel_, so it is initialised first and can feed it. At 96
// ppi this gives 72 / 96 = 0.75 points per pixel.
TveCustomPDFEngine::TveCustomPDFEngine(std::unique_ptr<TvePDFPreferences> preferences)
    : TveCustomPlainsheetEngine(std::move(preferences)),
      screenPPI_(ScreenResolution()),
      pointsPerPixel_(72.0 / screenPPI_) {
    FileExtension = "pdf";
    FileDescription = "Adobe PDF Files";
    SetEngineCapabilities(kCapabilities);
}

TveCustomPDFEngine::~TveCustomPDFEngine() = default;

void TveCustomPDFEngine::EnvironmentChanged(const SystemEnvironment& previous) {
    TveCustomPlainsheetEngine::EnvironmentChanged(previous);
    // Both values are refreshed together, so the resolution and its points ratio never come from
    // different environments.
    screenPPI_ = ScreenResolution();
    pointsPerPixel_ = 72.0 / screenPPI_;
}

bool TveCustomPDFEngine::SupportsImageFormat(TveOutputImageFormat format, std::string& message) {
    switch (format) {
        case ifBMP:
        case ifJPEG:
        case ifCCITT3:
        case ifCCITT4: return true;
        default:
            message = "The PDF Engine does not support image format";
            return false;
    }
}

TvePDFDocumentState& TveCustomPDFEngine::WriterState() {
    // Outside an open document every writer service below throws here, not dereferencing a null
    // state.
    if (!state_) throw EngineError("The PDF writer has no document open");
    return *state_;
}

int TveCustomPDFEngine::NewObjectNumber() { return WriterState().writer.NewObjectNumber(); }

void TveCustomPDFEngine::WriteObject(std::string_view body, int objectNumber, bool close) {
    WriterState().writer.WriteObject(body, objectNumber, close);
}

// Callers get nullptr for an untagged document and must check. A tagged one still needs an open
// document.
TveStructureTree* TveCustomPDFEngine::Structure() { return tagged_ ? &WriterState().structure : nullptr; }

void TveCustomPDFEngine::WriteDictionary(const TvePDFDictionary& dictionary, int objectNumber) {
    WriterState().writer.WriteDictionaryObject(dictionary, objectNumber);
}

void TveCustomPDFEngine::WriteStream(const TvePDFStream& stream) { WriterState().writer.WriteStreamObject(stream); }

void TveCustomPDFEngine::WriteDeferredStream(const TvePDFStream& stream) {
    WriterState().writer.WriteDeferredStreamObject(stream);
}

TvePageContent& TveCustomPDFEngine::PageContent() { return WriterState().pageContent; }

TvePDFResourceRegistry& TveCustomPDFEngine::Resources() { return WriterState().resources; }

int TveCustomPDFEngine::FindFont(const TFont& font) { return Fonts().FindFont(font); }

FontList& TveCustomPDFEngine::Fonts() {
    TvePDFDocumentState& state = WriterState();
    // The font list is built on first use within each document. It uses the engine's screen
    // resolution instead of the environment's, and draws object numbers from the writer.
    if (!state.fonts) {
        FontEnvironment fontEnvironment = FontEnvironment::Of(Environment());
        fontEnvironment.screenPPI = screenPPI_;
        state.fonts = std::make_unique<FontList>(*SystemFontsInUse(), fontEnvironment, Preferences().EmbedTrueTypeFonts,
                                                 [this] { return NewObjectNumber(); });
    }
    return *state.fonts;
}

int TveCustomPDFEngine::OutputPageNumber() const {
    // The page index is 0-based, so the first page gives 1. Without a document the result is 0.
    return state_ ? static_cast<int>(state_->currentPageIndex) + 1 : 0;
}

// An input resolution of 0 or less falls back to the screen resolution, which makes the input
// scale 1.
double TveCustomPDFEngine::InputResX() const { return InputXRes > 0 ? InputXRes : screenPPI_; }

double TveCustomPDFEngine::InputResY() const { return InputYRes > 0 ? InputYRes : screenPPI_; }

double TveCustomPDFEngine::ToPdfX(double x) const {
    // With 96 ppi and InputXRes 192: 100 × 0.75 × 192 / 96 = 150 points.
    return x * pointsPerPixel_ * InputResX() / screenPPI_;
}

const TvePageInfo* TveCustomPDFEngine::OutputPageInfo(int pageNumber) const {
    // pageNumber is 1-based. It gives nullptr when out of range, and also for a slot that holds no
    // info.
    if (!state_ || pageNumber < 1 || static_cast<std::size_t>(pageNumber) > state_->pageInfoList.size())
        return nullptr;
    const auto& info = state_->pageInfoList[static_cast<std::size_t>(pageNumber) - 1];
    return info ? &*info : nullptr;
}

double TveCustomPDFEngine::ToPdfY(int pageNumber, double y) const {
    const double scale = InputResY() / screenPPI_;
    const double flipped = y * pointsPerPixel_ * scale;
    const TvePageInfo* info = OutputPageInfo(pageNumber);
    // Without page info, or with a height of 0, y is returned unflipped.
    if (!info || info->Height == 0) return flipped;
    // PDF y grows upward, so y is taken from the scaled page height. With Height 792, scale 1 and
    // 96 ppi, y 96 maps to 72 and the result is 720.
    return info->Height * scale - flipped;
}

std::string TveCustomPDFEngine::ScalingOperator() const {
    // The operator opens a graphics state with "q" and scales by screen over input resolution.
    // Input at 192 ppi on a 96 ppi screen gives "0.5 0 0 0.5 0 0 cm" in FormatReal's form.
    return SaveStateText() + " " + ScaleMatrixText(screenPPI_ / InputResX(), screenPPI_ / InputResY());
}

std::string TveCustomPDFEngine::ColorToRGBText(TColor color) const {
    return RgbToText(ResolveSystemColor(color));
}

std::string TveCustomPDFEngine::TextToPdfHex(std::u16string_view text, int objectNumber,
                                             int generation) {
    // The text becomes UTF-16BE with a byte-order mark, is encrypted with the number of the object
    // holding it, and is written as hex.
    return StrToHex(EncryptString(Utf16BeWithMark(text), objectNumber, generation));
}

}  // namespace slidemint
