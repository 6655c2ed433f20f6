// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/plainsheet_engine.hpp"
#include "pdf/compression.hpp"
#include "pdf/graphics/graphics_writer.hpp"
#include "pdf/graphics/pattern_writer.hpp"
#include "pdf/images/pdf_image_writer.hpp"
#include "pdf/pdf_document_state.hpp"
#include "pdf/pdf_font_encoding.hpp"
#include "pdf/pdf_preferences.hpp"
#include "pdf/security/encryption_settings.hpp"
#include "pdf/text/text_writer.hpp"
#include "pdf/viewer_preferences.hpp"
#include "pdf/writer_services.hpp"

namespace slidemint {

// The PDF 1.4 writer on top of the document engine. It receives the
// recorded pages through the writer hooks and writes one file: header,
// catalog, one page object with a Flate content stream per page, a flat
// page tree, one shared resources dictionary, the document information,
// the cross-reference table and the trailer.
//
// Images, patterns, fonts, outlines, annotations and the encryption
// dictionary plug in through the protected hooks below, and reach the writer
// through its TvePDFWriterServices; every string and stream is passed
// through EncryptString / EncryptStream with the number of the object that
// holds it.
class TveCustomPDFEngine : public TveCustomPlainsheetEngine, public TvePDFWriterServices {
public:
    static constexpr const char* kProducer = "Korvella Pressline V2.1";
    static constexpr std::uint16_t kCapabilities = 0x0387;

    ~TveCustomPDFEngine() override;

    // ---- published settings ------------------------------------------------
    TveCompression& Compression() { return compression_; }
    const TveCompression& Compression() const { return compression_; }
    void SetCompression(const TveCompression& value) { compression_ = value; }

    TveViewerPreferences& ViewerPreferences() { return viewerPreferences_; }
    const TveViewerPreferences& ViewerPreferences() const { return viewerPreferences_; }
    void SetViewerPreferences(const TveViewerPreferences& value) { viewerPreferences_ = value; }

    TvePDFEncryptionSettings& Encryption() { return encryption_; }
    const TvePDFEncryptionSettings& Encryption() const { return encryption_; }
    void SetEncryption(const TvePDFEncryptionSettings& value) { encryption_.Assign(value); }

    TvePDFPreferences& Preferences() {
        return static_cast<TvePDFPreferences&>(TveCustomDocumentEngine::Preferences());
    }
    const TvePDFPreferences& Preferences() const {
        return static_cast<const TvePDFPreferences&>(TveCustomDocumentEngine::Preferences());
    }

    // Whether an unprotected document's trailer carries the file identifier
    // (/ID) too; a protected one's always does. Default false.
    bool AlwaysWriteFileID() const { return alwaysWriteFileID_; }
    void SetAlwaysWriteFileID(bool value) { alwaysWriteFileID_ = value; }

    // Whether the document is tagged: it carries a logical structure for
    // screen readers. Default false.
    bool Tagged() const { return tagged_; }
    void SetTagged(bool value) { tagged_ = value; }
    TveStructureTree* Structure() override;
    // The document's natural language as a language tag ("en-US"), the
    // catalog's /Lang of a tagged document; empty for none.
    const std::string& Language() const { return language_; }
    void SetLanguage(std::string value) { language_ = std::move(value); }

    TvePDFFontEncoding FontEncoding = TvePDFFontEncoding::feWinAnsiEncoding;
    std::vector<std::string> FontEmbedExcludeList;
    bool BiDi = false;
    // Right-to-left runs reordered for drawing from left to right, numbers
    // kept together with the user's separators.
    std::u16string ReorderBiDiText(const std::u16string& text) override;

    // Points per engine unit: 72 / the environment's screen resolution as it
    // was at construction or when the environment was set.
    double PointsPerPixel() const override { return pointsPerPixel_; }

    // True for ifBMP, ifJPEG, ifCCITT3 and ifCCITT4.
    bool SupportsImageFormat(TveOutputImageFormat format, std::string& message) override;

    // The document's fonts, valid while a document is written: FindFont
    // gives the index of a font in FontList (its resource name is "F" +
    // index), adding the font on its first use.
    int FindFont(const TFont& font);
    FontList& Fonts();

    // The engine's system environment (SetEnvironment): the document's
    // dates, screen resolution, code page and formats come from it.
    const SystemEnvironment& Environment() const override { return TveCustomDocumentEngine::Environment(); }

    // ---- writer services shared by every part of the PDF writer -----------
    // Valid between WriterBeginDoc and the end of WriterEndDoc.
    bool WriterActive() const { return state_ != nullptr; }

    int NewObjectNumber() override;
    void WriteObject(std::string_view body, int objectNumber, bool close) override;
    void WriteDictionary(const TvePDFDictionary& dictionary, int objectNumber) override;
    void WriteStream(const TvePDFStream& stream) override;
    void WriteDeferredStream(const TvePDFStream& stream) override;
    const TveCompression& StreamCompression() const override { return compression_; }
    TvePageContent& PageContent() override;
    TvePDFResourceRegistry& Resources() override;

    const TvePageInfo* OutputPageInfo(int pageNumber) const override;
    int OutputPageNumber() const override;

    // Engine units to PDF coordinates before the page's scaling operator.
    double ToPdfX(double x) const override;
    double ToPdfY(int pageNumber, double y) const override;

    std::string ColorToRGBText(TColor color) const override;
    std::string TextToPdfHex(std::u16string_view text, int objectNumber, int generation = 0) override;

    // Every string and every stream goes through these with the number of
    // the object that holds it. Both leave data unchanged when the document
    // is not encrypted.
    std::string EncryptString(std::string_view data, int objectNumber, int generation = 0) override;
    virtual void EncryptStream(std::string& stream, std::size_t count, int objectNumber,
                               int generation = 0);

protected:
    explicit TveCustomPDFEngine(
        std::unique_ptr<TvePDFPreferences> preferences = std::make_unique<TvePDFPreferences>());

    // ---- writer hooks of the engine -----------------------------------------
    void WriterBeginDoc() override;
    void WriterBeginPage() override;
    void WriterEndPage() override;
    void WriterEndDoc() override;
    void WriterAbortDoc() override;
    void EnvironmentChanged(const SystemEnvironment& previous) override;

    // ---- dictionary bodies -----------------------------------------------------
    virtual std::string GetCatalogEntries();
    virtual std::string GetPageEntries();
    virtual std::string GetTrailerEntries();
    // "/ID [<id><id>]" when the trailer carries the file identifier.
    std::string FileIdentifierEntries();
    virtual void WriteEncryptionDictionary();

    TvePDFDocumentState& WriterState();
    // The writer of image XObjects and the background picture.
    TvePDFImageWriter& ImageWriter() { return images_; }
    // The writer of hatch patterns.
    TvePDFPatternWriter& PatternWriter() { return patterns_; }
    // Starts the security handler and writes the catalog, once per document:
    // with the first page output, or at the end of a document none of whose
    // pages were output, before any other object of the end.
    void BeginSecurityAndCatalog();

    // ---- hooks filled in by images, patterns, fonts and outlines --------------
    // Image items.
    void RenderImage(const TveImageItem& item) override;
    void RenderImageStream(const TveImageStream& item) override;
    // Text items: one line each, with background, underline, strikeout and
    // links; right-to-left runs reordered when BiDi is set.
    void RenderText(const TveTextItem& item) override;
    // Shape, path and clip items (ItemsToRender without irShape: shapes and
    // paths write nothing).
    void RenderClip(const TveClipItem& item) override;
    void RenderPath(const TvePathItem& item) override;
    void RenderPolyPolygon(const TvePolyPolygonItem& item) override;
    void RenderEndOfFigure(const TveEOFItem& item) override;
    void RenderPolyDraw(const TvePolyDrawItem& item) override;
    void RenderLine(const TPen& pen, TvePoint from, TvePoint to) override;
    void RenderRectangle(const TPen& pen, const TBrush* brush, const TveRect& box) override;
    void RenderRoundRect(const TPen& pen, const TBrush* brush, const TveRect& box, double cornerWidth,
                         double cornerHeight) override;
    void RenderEllipse(const TPen& pen, const TBrush* brush, const TveRect& box) override;
    void RenderPolygon(const std::vector<TvePoint>& points, const TBrush* brush, const TPen& pen,
                       bool closed) override;
    void RenderPolyShape(const TvePolyShapeItem& item) override;
    void RenderArc(const TPen& pen, const TveRect& box, TvePoint start, TvePoint end) override;
    void RenderPie(const TPen& pen, const TBrush* brush, const TveRect& box, TvePoint start,
                   TvePoint end) override;
    void RenderChord(const TPen& pen, const TBrush* brush, const TveRect& box, TvePoint start,
                     TvePoint end) override;
    void RenderPolyBezier(const TPen& pen, const std::vector<TvePoint>& points) override;
    // Writes the background picture as an image XObject into the deferred
    // objects and returns its number, or -1 when nothing was written.
    virtual int WriteBackgroundImage(const TPicture& picture);
    // Appends the fill of the background image to PageContent.
    virtual void WriteBackgroundImageFill(const TvePageInfo& page);
    // The pattern objects of the resources: hatches, then the background's.
    virtual void WritePatterns();
    // Starts a page's text output afresh.
    virtual void ResetTextState();
    // The font objects; fonts register their resource names as they are used.
    virtual void WriteFonts();
    // Whether the catalog points at an outline root: when the document has
    // outline entries, and always when pages are output one at a time (the
    // catalog then goes out before later entries are known). WriteOutlines
    // writes the tree under OutlinesObjectNumber.
    virtual bool HasOutlineEntries() const;
    virtual void WriteOutlines();

private:
    void OpenOutput();
    void WriteCatalog();
    void WritePageBackground(const TvePageInfo& page);
    // The catalog entries of a tagged document.
    std::string StructureCatalogEntries();
    // The page entries of a tagged document's page being output.
    std::string StructurePageEntries(int pageNumber);
    // In a tagged document: opens the marked content of the image item's
    // Figure element in the page's section and returns the element; -1
    // otherwise. EndFigure closes it.
    int BeginFigure(const TveImageItem& item);
    void EndFigure(int figure);
    void WritePageContentStream();
    std::string ScalingOperator() const;
    int PageCountOutput() const;
    void WritePagesObject();
    void WriteResources();
    void WriteProcSet();
    void WriteInfo();
    std::string InfoTextEntry(const char* key, const std::u16string& value);
    void ReleaseWriterState() noexcept;
    double InputResX() const;
    double InputResY() const;

    TveCompression compression_;
    TveViewerPreferences viewerPreferences_;
    TvePDFEncryptionSettings encryption_;
    bool alwaysWriteFileID_ = false;
    bool tagged_ = false;
    std::string language_;
    int screenPPI_;
    double pointsPerPixel_;
    std::unique_ptr<TvePDFDocumentState> state_;
    TvePDFPatternWriter patterns_{*this};
    TvePDFImageWriter images_{*this, patterns_};
    TvePDFGraphicsWriter graphics_{*this, patterns_};
    TvePDFTextWriter text_{*this, patterns_};
};

}  // namespace slidemint
