// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/background_display.hpp"
#include "engine/byte_sink.hpp"
#include "engine/color.hpp"
#include "engine/doc_info.hpp"
#include "engine/drawing/text_measurer.hpp"
#include "engine/drawing_state.hpp"
#include "engine/drawing_tools.hpp"
#include "engine/engine_capabilities.hpp"
#include "engine/engine_error.hpp"
#include "engine/engine_settings.hpp"
#include "engine/flags.hpp"
#include "engine/geometry.hpp"
#include "engine/graphic.hpp"
#include "engine/image_settings.hpp"
#include "engine/items/band_item.hpp"
#include "engine/items/image_item.hpp"
#include "engine/items/metafile_items.hpp"
#include "engine/items/paragraph_item.hpp"
#include "engine/items/shape_item.hpp"
#include "engine/items/table_item.hpp"
#include "engine/items/text_item.hpp"
#include "engine/metafile/canvas.hpp"
#include "engine/page_settings.hpp"
#include "engine/preferences.hpp"
#include "engine/units.hpp"

namespace slidemint {

class TveDocSettings;
class OutputFile;
class ParagraphRecorder;
class TableRecorder;
struct TextLayout;
class SystemFonts;
class SystemEnvironment;
struct TveEngineState;

enum TveRenderItem : std::uint8_t { irText, irImage, irShape };
using TveRenderItems = TveFlags<TveRenderItem>;

enum TveReferencePoint : std::uint8_t { rpPage, rpMargin, rpBand };

// The band new items go to.
enum TveBandKind : std::uint8_t { bkPage = 0, bkHeader = 1, bkFooter = 2, bkBackground = 3, bkForeground = 4 };

// The format-independent document engine: records a document as pages of
// items and replays them to a writer through the virtual writer hooks
// (Writer... and Render...) when the document ends, or page by page with
// Preferences().ProcessAfterEachPage().
//
// A writer derives from TveCustomPlainsheetEngine and overrides the hooks.
// Lifecycle: BeginDoc -> NewPage / drawing / bands any number of times ->
// EndDoc. A failure raised by a hook while EndDoc renders or writes closes
// the writer's output (WriterAbortDoc, the output file is discarded),
// discards the document and propagates; the next BeginDoc starts afresh.
class TveCustomDocumentEngine : public TveEngineSettings {
public:
    using NotifyEvent = std::function<void(TveCustomDocumentEngine& sender)>;
    // The handler owns the error object.
    using ErrorEvent = std::function<void(TveCustomDocumentEngine& sender, std::unique_ptr<EngineError> error)>;
    // Value is empty on entry.
    using CalcVariablesEvent =
        std::function<void(TveCustomDocumentEngine& sender, const std::string& variable, std::string& value)>;
    // A setup dialog shown by BeginDoc; returns mrOk or mrCancel.
    using SetupDialogFunction = std::function<int(TveCustomDocumentEngine& engine)>;

    virtual ~TveCustomDocumentEngine();
    TveCustomDocumentEngine(const TveCustomDocumentEngine&) = delete;
    TveCustomDocumentEngine& operator=(const TveCustomDocumentEngine&) = delete;

    static std::string About();
    static std::string Version();

    // ---- lifecycle -------------------------------------------------------
    virtual void BeginDoc();
    virtual void EndDoc();
    virtual void NewPage();

    // ---- drawing operations, in slot order ------------------------------
    // Every operation takes coordinates and lengths in the current
    // measurement unit, offsets them by the drawing area's top-left corner
    // and records nothing outside a document or when the engine or
    // ItemsToRender does not accept its kind (text, image or shape). Text
    // and image operations record nothing when their anchor lies outside
    // the drawing area; shapes clamp every point into it. An operation
    // given a NaN or infinite coordinate records nothing.

    // Text with the style tags <B> <I> <U> <S> and their closing forms:
    // one text item per run, each after the previous run's width. "//"
    // gives "/", "/<" an ordinary "<"; another single "/" is dropped.
    virtual void FormattedTextOut(double x, double y, const std::u16string& text);
    // One TextOut per character, stepping by the text's height along the
    // text angle (direction 1 forward, otherwise backward).
    virtual void TextOutPerChar(const std::u16string& text, int direction, double x, double y);
    // One text item with its top-left corner at (x, y).
    virtual void TextOut(double x, double y, const std::u16string& text);
    // A text cell of the current table row, wrapped to the column width
    // less the cell padding (and the row heightened to fit when
    // TableSettings().AutoRowHeight).
    virtual void SetCellText(int column, const std::u16string& text);
    // Wraps the text into the open paragraph; returns the height still free
    // below it on the page where it ends, or -1 without an open paragraph.
    virtual double AddParagraphText(const std::u16string& text);
    // As TextOut, clipped to `rect`.
    virtual void TextRect(const TveRect& rect, double x, double y, const std::u16string& text);
    // A text box with word-wrapped lines; Right and Bottom are clamped to
    // the drawing area.
    virtual void TextBox(const TveRect& rect, const std::u16string& text, TveHorizontalAlignment horzAlign,
                         TveVerticalAlignment vertAlign);
    // Sets the text angle to degrees mod 360; returns degrees div 360.
    virtual int SetTextAngle(int degrees);
    virtual void SetTextFlag(bool flag);
    // An image item holding the encoded bytes, embedded by the writer as
    // they are.
    virtual void DrawImageStream(const TveRect& rect, int pixelWidth, const std::vector<std::uint8_t>& stream,
                                 int pixelHeight);
    // AddImage, then the image at its natural size with its top-left
    // corner at (x, y).
    virtual void DrawImageAt(const TGraphic& graphic, double x, double y);
    // AddImage then DrawImage.
    virtual void DrawGraphic(const TveRect& rect, const TGraphic& graphic);
    // Places image `index` into `rect` (current measurement unit). By
    // default the picture fills the rectangle; ImageSettings() may keep its
    // aspect ratio (KeepAspectRatio; only when it does not fit, unless
    // StretchImage), centre it (CenterImage) or use its own size at
    // SourceDPI (ActualSize: width = pixels x ScreenPPI / SourceDPI engine
    // units, DisplayRect shrinks to it). Sizes round half to even. Records
    // nothing for an unknown index or a top-left corner outside the area.
    virtual void DrawImage(const TveRect& rect, int index);
    // The alternate text that images drawn from now on carry (what they
    // show, for readers who cannot see them); nothing by default.
    const std::optional<std::u16string>& ImageAlternateText() const { return imageAlternateText_; }
    void SetImageAlternateText(std::optional<std::u16string> text) { imageAlternateText_ = std::move(text); }
    // An image cell of the current table row, `width` x `height` large.
    virtual void SetCellImage(int column, const TGraphic& graphic, double width, double height);
    // Registers a copy of the graphic; returns its index in the image list,
    // or -1 outside a document or when images are not accepted.
    virtual int AddImage(const TGraphic& graphic);
    virtual void Line(double x1, double y1, double x2, double y2);
    virtual void Rectangle(bool filled, double x1, double y1, double x2, double y2);
    // The corner size is converted like the corners but neither offset nor
    // clamped.
    virtual void RoundRect(bool filled, double x1, double y1, double x2, double y2, double cornerWidth,
                           double cornerHeight);
    virtual void Ellipse(bool filled, double x1, double y1, double x2, double y2);
    // The points 0..lastIndex (at most the array); fewer than two points
    // record nothing.
    virtual void Polygon(const std::vector<TvePoint>& points, int lastIndex, bool filled);
    virtual void Polyline(const std::vector<TvePoint>& points, int lastIndex);
    // Bounding box (x1, y1)-(x2, y2), start point (x3, y3), end point (x4, y4).
    virtual void Arc(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);
    virtual void Pie(bool filled, double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                     double y4);
    virtual void Chord(bool filled, double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                       double y4);
    // Fewer than four points record nothing.
    virtual void PolyBezier(const std::vector<TvePoint>& points, int lastIndex);
    // Opens a paragraph at the text cursor (after TextFormatting().SpaceBefore)
    // spanning the area's width less the indents.
    virtual void BeginPara();
    // Records the open paragraph and the continuations of the lines that
    // did not fit, each on a new page.
    virtual void EndPara();
    // Opens a table at (x, y); returns its columns for the caller to size
    // (widths in the current unit, an equal share of the room to the right
    // of x at first), or nullptr when no table was opened.
    virtual std::vector<TveColumn>* BeginTable(int columnCount, double x, double y);
    // Starts a row of `height` (at most the page's printable height);
    // returns the height still free below the table, -1 without a table.
    virtual double NewRow(double height);
    // NewRow with TableSettings().DefaultRowHeight.
    virtual double NewRowAuto();
    // Records the table, split over as many pages as its rows need.
    virtual void EndTable();
    // ---- drawing operations (metafiles) -------------------------------------
    // Plays an enhanced metafile into items, its origin at the drawing
    // area's top-left corner. A metafile whose records are broken is
    // reported as EInvalidMetafile (the items played before it stay).
    virtual void PlayMetafile(const TMetafile& metafile);
    // The same with the metafile's origin at (x, y).
    virtual void PlayMetafileAt(const TMetafile& metafile, double x, double y);
    // The graphic drawn into a metafile that fills `rect`, then played.
    virtual void DrawGraphicAsMetafile(const TveRect& rect, const TGraphic& graphic);
    // The font layer that measures text and tells symbol faces while
    // metafiles are played; without one, the engine's (SystemFontsInUse).
    std::shared_ptr<SystemFonts> MetafileFonts;
    // The current page's canvas (pixels of the input resolution), played
    // into the page when it is closed; nullptr outside a document.
    TveCanvas* Canvas() const { return canvas_.get(); }

    // ---- bands -------------------------------------------------------------
    virtual void BeginHeader();
    virtual void EndHeader();
    virtual void BeginFooter();
    virtual void EndFooter();
    virtual void BeginBackground();
    virtual void EndBackground();
    virtual void BeginForeground();
    virtual void EndForeground();

    // ---- engine states ------------------------------------------------------
    // Saves copies of Font, Pen, Brush, ImageSettings, text formatting, table
    // settings, Page and text effects; returns the index or -1 outside a
    // document.
    virtual int SaveEngineState();
    // -1 restores the last saved state.
    virtual void RestoreEngineState(int index = -1);
    virtual void ClearEngineStates();

    // ---- page selection -------------------------------------------------------
    int CurrentPage() const { return currentPage_; }
    virtual void SetCurrentPage(int pageNumber);
    int PageCount() const { return pageCount_; }

    // ---- placeholders -----------------------------------------------------------
    virtual std::u16string ExpandVariables(const std::u16string& text, bool withPageNumbers);
    virtual std::u16string ExpandPageVariables(const std::u16string& text);

    // ---- text state ------------------------------------------------------------
    // Degrees, -359..359, copied into later text items.
    int TextAngle() const { return textAngle_; }
    bool TextFlag() const { return textFlag_; }

    // Appends `text` to `lines` word-wrapped in `font` (see WrapWords): the
    // first line `firstWidth`, later lines `followingWidth` wide (engine
    // units). With `noWrap` the text becomes the only line and the result
    // is its width plus one blank plus twice the pen width; otherwise the
    // width of the widest line written to.
    double WrapText(const std::u16string& text, std::vector<std::u16string>& lines, const TFont& font, bool noWrap,
                    double firstWidth, double followingWidth) const;

    // The font layer used to measure text and, in writers, to find faces
    // and font programs: the system's (fontconfig and FreeType) unless
    // another was set.
    const std::shared_ptr<SystemFonts>& SystemFontsInUse() const;
    void SetSystemFonts(std::shared_ptr<SystemFonts> fonts) { systemFonts_ = std::move(fonts); }

    // The system environment the engine's screen resolution, code page,
    // dates and regional formats come from: the process's default
    // (SystemEnvironment::current()) until another is set. The engine keeps
    // a reference; the environment must outlive it.
    SystemEnvironment& Environment() const { return *environment_; }
    // Ignored while a document is open. What followed the old environment's
    // screen resolution follows the new one: InputXRes, InputYRes and
    // ImageSettings().SourceDPI when they still hold it, the unit factor and
    // the page of a listed paper size.
    void SetEnvironment(SystemEnvironment& environment);
    // Environment().screenPPI(): engine units per inch.
    int ScreenResolution() const;

    // Reorders right-to-left runs for writers that draw bidirectional text.
    // The base returns the text unchanged.
    virtual std::u16string ReorderBiDiText(const std::u16string& text);

    // ---- properties --------------------------------------------------------------
    std::string FileExtension;
    std::string FileDescription;
    int InputXRes;
    int InputYRes;
    TveRenderItems ItemsToRender{irText, irImage, irShape};
    // Pages to output, e.g. "1,3-4"; empty = every page.
    std::string PagesToRender;
    SetupDialogFunction SetupDialog;
    // How far apart (engine units) text items may lie in y and still count
    // as one line when a text list is sorted.
    double LineTolerance = 0;

    TveUnitType MeasurementUnit() const { return measurementUnit_; }
    // Stores the unit and copies its factor into Page, text formatting and
    // table settings (values already stored are not converted).
    void SetMeasurementUnit(TveUnitType unit);
    double UnitFactorValue() const { return unitFactor_; }

    TveReferencePoint ReferencePoint() const { return referencePoint_; }
    void SetReferencePoint(TveReferencePoint point);

    TveDocSettings* Settings() const { return settings_; }
    void SetSettings(TveDocSettings* settings);

    TColor BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(TColor color) { backgroundColor_ = color; }
    const TPicture& BackgroundImage() const { return backgroundImage_; }
    void SetBackgroundImage(const TPicture& picture) { backgroundImage_.Assign(picture); }
    TveBackgroundDisplayType BackgroundImageDisplayType() const { return displayType_; }
    void SetBackgroundImageDisplayType(TveBackgroundDisplayType type) { displayType_ = type; }

    // The caller's sink, used when Preferences().OutputToUserStream() is set.
    ByteSink* UserStream() const { return userStream_; }
    void SetUserStream(ByteSink* sink) { userStream_ = sink; }

    // Where the output file's bytes go when it is not FileName + "." +
    // FileExtension: a working file that the caller moves into place itself.
    // Everything derived from the document's name (the file identifier among
    // it) still comes from FileName. Empty: the file is FileName's.
    std::string OutputPath;

    std::uint8_t EngineStatus() const { return engineStatus_; }
    std::uint16_t EngineCapabilities() const { return engineCapabilities_; }
    bool DocumentOpen() const { return documentOpen_; }

    // The image list: index -> graphic, nullptr outside 0..ImageCount()-1.
    const TGraphic* ImageAt(int index) const;
    int ImageCount() const { return static_cast<int>(images_.size()); }

    // Full names of the output files created in this document.
    const std::vector<std::string>& CreatedFiles() const { return createdFiles_; }

    // Drawing area in engine units for the current target and reference
    // point.
    TveRect DrawingArea() const { return area_; }
    TveBandKind TargetBand() const { return targetBand_; }

    // Settings of the page being recorded or rendered (the engine's Page
    // when no page exists).
    const TvePageSettings& CurrentPageSettings() const;

    // ---- events ---------------------------------------------------------------------
    NotifyEvent OnBeforeBeginDoc;
    NotifyEvent OnAfterBeginDoc;
    NotifyEvent OnBeforeEndDoc;
    NotifyEvent OnAfterEndDoc;
    NotifyEvent OnBeforeBeginPage;
    NotifyEvent OnAfterBeginPage;
    NotifyEvent OnBeforeEndPage;
    NotifyEvent OnAfterEndPage;
    ErrorEvent OnErrorMessage;
    CalcVariablesEvent OnCalcVariables;

    // ---- hooks asked by settings objects ---------------------------------------------
    // Whether the writer can encode images in `format`; on refusal `message`
    // says why. The base accepts every format.
    virtual bool SupportsImageFormat(TveOutputImageFormat format, std::string& message);

protected:
    // `preferences` is the preferences object of the concrete engine class
    // (the preferences factory: each writer passes its own class).
    explicit TveCustomDocumentEngine(std::unique_ptr<TvePreferences> preferences);

    void SetEngineCapabilities(std::uint16_t bits) { engineCapabilities_ = bits; }

    // Stores the name without its extension; ignored while a document is
    // open.
    const std::string& FileNameValue() const { return fileName_; }
    void SetFileNameValue(const std::string& name);

    // ---- writer hooks (the base does nothing) --------------------------------------
    // Called inside BeginDoc after page 1 exists.
    virtual void WriterBeginDoc();
    // Called at the start of rendering a page (CurrentPage() is that page).
    virtual void WriterBeginPage();
    virtual void WriterEndPage();
    // Called inside EndDoc after every page was rendered.
    virtual void WriterEndDoc();
    // Called by SetEnvironment after the engine took the new environment;
    // `previous` is the one it had.
    virtual void EnvironmentChanged(const SystemEnvironment& previous);
    // Called when BeginDoc or EndDoc fails after WriterBeginDoc was called:
    // the writer drops its per-document state. The engine then discards the
    // output file itself. Must not throw.
    virtual void WriterAbortDoc();

    // ---- render hooks, one per item; coordinates in engine units ---------------------
    virtual void RenderText(const TveTextItem& item);
    // Base: frame lines, background rectangle, then one RenderText per line.
    virtual void RenderTextBox(const TveTextBoxItem& item);
    // Base: the lines through RenderText at their positions and alignment,
    // then the paragraph border's sides through RenderLine.
    virtual void RenderParagraph(const TveParagraphItem& item);
    virtual void RenderImage(const TveImageItem& item);
    virtual void RenderImageStream(const TveImageStream& item);
    // Base: the background through RenderRectangle, each cell's lines
    // through RenderText (images through RenderImage) and the cell borders
    // of the table settings through RenderLine.
    virtual void RenderTable(const TveTableItem& item);
    virtual void RenderOtherItem(const TveDocumentItem& item);
    virtual void RenderClip(const TveClipItem& item);
    virtual void RenderPath(const TvePathItem& item);
    virtual void RenderPolyPolygon(const TvePolyPolygonItem& item);
    virtual void RenderEndOfFigure(const TveEOFItem& item);
    virtual void RenderPolyDraw(const TvePolyDrawItem& item);
    virtual void RenderLine(const TPen& pen, TvePoint from, TvePoint to);
    virtual void RenderRectangle(const TPen& pen, const TBrush* brush, const TveRect& box);
    virtual void RenderRoundRect(const TPen& pen, const TBrush* brush, const TveRect& box,
                                 double cornerWidth, double cornerHeight);
    virtual void RenderEllipse(const TPen& pen, const TBrush* brush, const TveRect& box);
    // closed: polygon; open: polyline (brush is then nullptr).
    virtual void RenderPolygon(const std::vector<TvePoint>& points, const TBrush* brush,
                               const TPen& pen, bool closed);
    virtual void RenderPolyShape(const TvePolyShapeItem& item);
    virtual void RenderArc(const TPen& pen, const TveRect& box, TvePoint start, TvePoint end);
    virtual void RenderPie(const TPen& pen, const TBrush* brush, const TveRect& box, TvePoint start,
                           TvePoint end);
    virtual void RenderChord(const TPen& pen, const TBrush* brush, const TveRect& box,
                             TvePoint start, TvePoint end);
    virtual void RenderPolyBezier(const TPen& pen, const std::vector<TvePoint>& points);
    // Places a bitmap (drawn by the base) at (x, y); the base does nothing.
    virtual void PlaceRenderedBitmap(const Bitmap& bitmap, double x, double y);

    // ---- page-level operations -----------------------------------------------------------
    // Draws the selected PageBorder sides through RenderLine.
    virtual void DrawPageBorder();
    virtual void RenderTextList(const std::vector<std::unique_ptr<TveTextItem>>& textList);
    // Plays a page's metafile into the current page's items with its origin
    // at (x, y) from the drawing area's top-left corner; brought from the
    // input resolution to the screen's unless capability 0x0200 is set.
    virtual void PlayMetafileIntoPage(const TMetafile& metafile, double x, double y);
    virtual void SortTextList(std::vector<std::unique_ptr<TveTextItem>>& textList);
    // The writer's own setup dialog (used when ShowSetupDialog is set and no
    // SetupDialog function is assigned); the base answers mrOk.
    virtual int ShowDefaultSetupDialog();

    // ---- services for writers ---------------------------------------------------------------
    // Opens the output for `fullName`: a new temporary file in the same
    // folder, written through the returned sink. The target is replaced
    // only by CommitOutputFile (EndDoc commits when the writer has not), so
    // a failed document never leaves a truncated file and an earlier good
    // file survives. The name is recorded in CreatedFiles().
    // On failure: EngineStatus 4, the document is closed, and
    // EFileCreateError is raised.
    ByteSink& CreateOutputFile(const std::string& fullName);
    // Flushes and closes the output and renames it over its target. Raises
    // EngineError naming the file when that fails. Does nothing when no
    // output file is open.
    void CommitOutputFile();
    // Closes and deletes the temporary output, if any. Never throws.
    void DiscardOutputFile() noexcept;

    // Reports an engine error: a new Error object goes to OnErrorMessage
    // when one is assigned (the operation then returns without effect),
    // else it is thrown.
    template <class Error, class... Args>
    void ReportError(Args&&... args) {
        auto error = std::make_unique<Error>(std::forward<Args>(args)...);
        if (!OnErrorMessage) throw Error(*error);
        OnErrorMessage(*this, std::move(error));
    }

    // Converts drawing coordinates of the current unit to engine units.
    double ToInternalX(double x) const;
    double ToInternalY(double y) const;
    // Engine units back to the current unit.
    double FromInternalX(double x) const;
    double FromInternalY(double y) const;
    // Measures text through SystemFontsInUse(); raises EngineError when no
    // font layer is set.
    TextMeasurer Measurer() const;

    // The item list and band of the current target (nullptr outside a
    // document); recording operations append here.
    TveBandItem* TargetBandItem() const { return target_; }
    bool AcceptsItem(TveRenderItem kind) const;
    bool InsideArea(double x, double y) const;
    // Whether page n is selected by PagesToRender.
    bool PageSelected(int pageNumber) const;

private:
    std::optional<std::u16string> imageAlternateText_;

    friend class TveDocSettings;
    friend class TveMetafileProcessor;

    // Closes the page's canvas and plays what was drawn on it into the page.
    void playPageCanvas();
    // A fresh canvas the size of the current page.
    void openPageCanvas();

    void openDocument();
    void closeDocument() noexcept;
    // Empties the pages, bands, images and saved states and forgets the
    // current page and target.
    void clearDocumentLists() noexcept;
    void abortDocument() noexcept;
    bool runSetupDialog();
    void selectTarget(TveBandKind band);
    void recomputeArea();
    void renderPage(int pageNumber);
    void renderBand(TveBandKind band, std::uint16_t firstPageOnlyBit, bool sortText);
    void renderItems(const TveItemList& items);
    void dispatchItem(const TveDocumentItem& item);
    void dispatchShape(const TveShapeItem& item);
    void renderAllPages();
    void finishDocument();
    void openFinishedFile();
    void fire(const NotifyEvent& event);
    TvePageItem* pageAt(int pageNumber) const;
    TveEngineState captureState() const;
    void applyState(const TveEngineState& state);
    void recordImage(TveRect rect, int index);
    // Drawing helpers (engine/drawing/).
    TvePoint areaPoint(double x, double y) const;
    TvePoint clampedToArea(TvePoint point) const;
    void recordShape(TveShapeKind kind, bool filled, std::vector<TvePoint> points);
    void recordPoints(TveShapeKind kind, bool filled, const std::vector<TvePoint>& points, int lastIndex,
                      std::size_t minimum);
    bool recordText(double x, double y, const std::u16string& text, const TveRect* clipRect);
    void recordParagraphPart(std::unique_ptr<TveParagraphItem> part);
    double paragraphRoomLeft() const;
    TveRect bodyAreaOfNextPage() const;
    void renderTextLines(const TextLayout& layout, const std::vector<std::u16string>& lines,
                         const TveTextItem& style);
    void renderFrameSides(const TveFrame& frame, const TPen& pen, const TveRect& box);
    std::u16string expandUserVariables(std::u16string text);

    SystemEnvironment* environment_;
    TFont internalFont_;
    int textAngle_ = 0;
    bool textFlag_ = false;
    mutable std::shared_ptr<SystemFonts> systemFonts_;
    TColor backgroundColor_ = clWhite;
    TPicture backgroundImage_;
    TveBackgroundDisplayType displayType_ = dtCenter;

    std::string fileName_;
    TveUnitType measurementUnit_ = muInches;
    double unitFactor_;
    TveReferencePoint referencePoint_ = rpBand;
    TveDocSettings* settings_ = nullptr;
    ByteSink* userStream_ = nullptr;
    std::uint8_t engineStatus_ = esIdle;
    std::uint16_t engineCapabilities_ = capability::BaseEngine;

    // Per-document state.
    bool documentOpen_ = false;
    bool writerStarted_ = false;
    int currentPage_ = 0;
    int pageCount_ = 0;
    std::vector<std::unique_ptr<TvePageItem>> pages_;
    TveBandItem bands_[4];
    std::vector<std::unique_ptr<TGraphic>> images_;
    std::vector<TveEngineState> states_;
    std::unique_ptr<TveEngineState> beginDocState_;
    std::vector<std::string> createdFiles_;
    std::unique_ptr<OutputFile> outputFile_;
    TveBandKind targetBand_ = bkPage;
    TveBandItem* target_ = nullptr;
    TveRect area_;
    std::unique_ptr<ParagraphRecorder> paragraph_;
    std::unique_ptr<TableRecorder> table_;
    std::unique_ptr<TveCanvas> canvas_;
};

}  // namespace slidemint
