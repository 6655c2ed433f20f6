// SPDX-License-Identifier: GPL-2.0-or-later
// Replaying recorded pages to the writer hooks.

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/custom_document_engine.hpp"

namespace slidemint {

// Pages are numbered from 1. A page left out of PagesToRender is not drawn but is still freed
// below. Layers go out in call order: border, header, background, page items, page text, footer,
// foreground, between the begin-page and end-page writer calls and their events.
void TveCustomDocumentEngine::renderPage(int pageNumber) {
    TvePageItem* page = pageAt(pageNumber);
    if (!page) return;
    if (PageSelected(pageNumber)) {
        fire(OnBeforeBeginPage);
        WriterBeginPage();
        fire(OnAfterBeginPage);
        DrawPageBorder();
        renderBand(bkHeader, capability::HeaderOnFirstPageOnly, false);
        renderBand(bkBackground, capability::BackgroundOnFirstPageOnly, true);
        // The page's loose text is sorted into line order and drawn after the page items.
        SortTextList(page->TextList);
        renderItems(page->Items);
        RenderTextList(page->TextList);
        renderBand(bkFooter, capability::FooterOnFirstPageOnly, false);
        renderBand(bkForeground, capability::ForegroundOnFirstPageOnly, true);
        fire(OnBeforeEndPage);
        WriterEndPage();
        fire(OnAfterEndPage);
    }
    // target_ is cleared so later drawing never goes to the page released on the next line.
    if (target_ == page) target_ = nullptr;
    // Slot pageNumber - 1 is reset, releasing the page and its items.
    pages_[static_cast<std::size_t>(pageNumber - 1)].reset();
}

// Bands are stored by kind minus one. When the engine has the band's first-page-only bit set, the
// band is skipped from page 2 on, e.g. bit set and currentPage_ 3 returns at once. Only background
// and foreground sort their text.
void TveCustomDocumentEngine::renderBand(TveBandKind band, std::uint16_t firstPageOnlyBit, bool sortText) {
    if ((engineCapabilities_ & firstPageOnlyBit) && currentPage_ > 1) return;
    TveBandItem& items = bands_[band - 1];
    if (sortText) SortTextList(items.TextList);
    renderItems(items.Items);
    RenderTextList(items.TextList);
}

void TveCustomDocumentEngine::renderItems(const TveItemList& items) {
    // Null entries in the list are skipped.
    for (const auto& item : items)
        if (item) dispatchItem(*item);
}

// Class tests in a fixed order: a text box is never treated as plain text,
// an image stream never as a plain image.
void TveCustomDocumentEngine::dispatchItem(const TveDocumentItem& item) {
    // A played metafile leaves tens of thousands of items on a page: the
    // common classes are known by their exact type before the casts below.
    const std::type_info& type = typeid(item);
    // typeid equality matches only the class itself, never a subclass, so these checks cost less
    // than casts; an item of a derived class falls through to the dynamic_cast chain below.
    if (type == typeid(TveShapeItem)) return dispatchShape(static_cast<const TveShapeItem&>(item));
    if (type == typeid(TvePathItem)) return RenderPath(static_cast<const TvePathItem&>(item));
    if (type == typeid(TveClipItem)) return RenderClip(static_cast<const TveClipItem&>(item));
    if (type == typeid(TvePolyPolygonItem)) return RenderPolyPolygon(static_cast<const TvePolyPolygonItem&>(item));
    if (type == typeid(TveEOFItem)) return RenderEndOfFigure(static_cast<const TveEOFItem&>(item));
    if (type == typeid(TveTextItem)) return RenderText(static_cast<const TveTextItem&>(item));
    // Each derived class is tested before its base, since dynamic_cast to the base would also
    // succeed.
    if (auto* textBox = dynamic_cast<const TveTextBoxItem*>(&item)) return RenderTextBox(*textBox);
    if (auto* text = dynamic_cast<const TveTextItem*>(&item)) return RenderText(*text);
    if (auto* stream = dynamic_cast<const TveImageStream*>(&item)) return RenderImageStream(*stream);
    if (auto* image = dynamic_cast<const TveImageItem*>(&item)) return RenderImage(*image);
    if (auto* shape = dynamic_cast<const TveShapeItem*>(&item)) return dispatchShape(*shape);
    // A poly-shape is drawn only when its first shape is a polygon or polyline; an empty one or
    // any other kind is dropped and does not reach RenderOtherItem.
    if (auto* polyShape = dynamic_cast<const TvePolyShapeItem*>(&item)) {
        if (!polyShape->Shapes.empty() &&
            (polyShape->Shapes.front().Kind == skPolygon || polyShape->Shapes.front().Kind == skPolyline))
            RenderPolyShape(*polyShape);
        return;
    }
    if (auto* table = dynamic_cast<const TveTableItem*>(&item)) return RenderTable(*table);
    if (auto* paragraph = dynamic_cast<const TveParagraphItem*>(&item)) return RenderParagraph(*paragraph);
    // These catch subclasses of the classes matched by exact type above.
    if (auto* clip = dynamic_cast<const TveClipItem*>(&item)) return RenderClip(*clip);
    if (auto* path = dynamic_cast<const TvePathItem*>(&item)) return RenderPath(*path);
    if (auto* polyPolygon = dynamic_cast<const TvePolyPolygonItem*>(&item)) return RenderPolyPolygon(*polyPolygon);
    if (auto* endOfFigure = dynamic_cast<const TveEOFItem*>(&item)) return RenderEndOfFigure(*endOfFigure);
    if (auto* polyDraw = dynamic_cast<const TvePolyDrawItem*>(&item)) return RenderPolyDraw(*polyDraw);
    // Anything no test matched goes to RenderOtherItem.
    RenderOtherItem(item);
}

namespace {

// Needs at least two points, the opposite corners; dispatchShape checks the count first.
TveRect boxOf(const std::vector<TvePoint>& points) {
    return TveRect{points[0].X, points[0].Y, points[1].X, points[1].Y};
}

// Minimum point counts per kind: two corners for box shapes, a third point holding the round
// rectangle's corner sizes, two more for the start and end points of arcs, chords and pies. An
// unlisted kind needs one.
std::size_t requiredPoints(TveShapeKind kind) {
    switch (kind) {
    case skLine:
    case skRectangle:
    case skEllipse: return 2;
    case skRoundRect: return 3;
    case skArc:
    case skChord:
    case skPie: return 4;
    case skPolygon:
    case skPolyline: return 2;
    case skPolyBezier: return 4;
    }
    return 1;
}

bool allFinite(const std::vector<TvePoint>& points) {
    return std::all_of(points.begin(), points.end(),
                       [](const TvePoint& p) { return std::isfinite(p.X) && std::isfinite(p.Y); });
}

}  // namespace

// Shapes with too few points for their kind, or with a NaN or infinite
// coordinate, are skipped.
void TveCustomDocumentEngine::dispatchShape(const TveShapeItem& item) {
    const std::vector<TvePoint>& p = item.Points;
    // E.g. an arc with only 3 points, or a line to (NaN, 5), is skipped without any call.
    if (p.size() < requiredPoints(item.Kind) || !allFinite(p)) return;
    const TBrush* brush = item.brushOrNull();
    switch (item.Kind) {
    case skLine: return RenderLine(item.Pen, p[0], p[1]);
    case skRectangle: return RenderRectangle(item.Pen, brush, boxOf(p));
    case skRoundRect: return RenderRoundRect(item.Pen, brush, boxOf(p), p[2].X, p[2].Y);
    case skEllipse: return RenderEllipse(item.Pen, brush, boxOf(p));
    case skPolygon: return RenderPolygon(p, brush, item.Pen, true);
    // A polyline gets no brush, so it is never filled; the last argument tells closed polygons
    // from open lines.
    case skPolyline: return RenderPolygon(p, nullptr, item.Pen, false);
    case skArc: return RenderArc(item.Pen, boxOf(p), p[2], p[3]);
    case skChord: return RenderChord(item.Pen, brush, boxOf(p), p[2], p[3]);
    case skPie: return RenderPie(item.Pen, brush, boxOf(p), p[2], p[3]);
    case skPolyBezier: return RenderPolyBezier(item.Pen, p);
    }
}

void TveCustomDocumentEngine::DrawPageBorder() {
    if (!pageBorder_.anySide()) return;
    // Geometry() gives stored engine units, so the border follows the margins: width 800 with
    // margins 50 and 50 puts the left line at 50 and the right at 750.
    const TvePageGeometry g = CurrentPageSettings().Geometry();
    const TPen pen{pageBorder_.Color, pageBorder_.Width, pageBorder_.Style};
    const double left = g.LeftMargin;
    const double right = g.Width - g.RightMargin;
    const double top = g.TopMargin;
    const double bottom = g.Height - g.BottomMargin;
    if (pageBorder_.DrawLeft) RenderLine(pen, {left, top}, {left, bottom});
    if (pageBorder_.DrawRight) RenderLine(pen, {right, top}, {right, bottom});
    if (pageBorder_.DrawTop) RenderLine(pen, {left, top}, {right, top});
    if (pageBorder_.DrawBottom) RenderLine(pen, {left, bottom}, {right, bottom});
}

void TveCustomDocumentEngine::RenderTextList(const std::vector<std::unique_ptr<TveTextItem>>& textList) {
    // Null entries are skipped.
    for (const auto& item : textList)
        if (item) RenderText(*item);
}

// Orders by y (stable), then puts runs whose y lie within the line
// tolerance of the run's first item in x order.
void TveCustomDocumentEngine::SortTextList(std::vector<std::unique_ptr<TveTextItem>>& textList) {
    auto byY = [](const auto& a, const auto& b) { return a->Y < b->Y; };
    auto byX = [](const auto& a, const auto& b) { return a->X < b->X; };
    // A stable sort keeps items of equal y in their recorded order.
    std::stable_sort(textList.begin(), textList.end(), byY);
    for (auto run = textList.begin(); run != textList.end();) {
        const double lineY = (*run)->Y;
        // Each run is measured against its first item, not its neighbour: with LineTolerance 2 and
        // y 100, 101, 103, the run is 100 and 101, and 103 starts a new run. As the list is sorted
        // by y, every item after the first one outside tolerance is outside too.
        auto end = std::find_if(run, textList.end(),
                                [&](const auto& item) { return std::abs(item->Y - lineY) > LineTolerance; });
        std::stable_sort(run, end, byX);
        run = end;
    }
}

// Metafile playback is not part of this engine yet: canvases stay empty.

// ---- render hooks: the base draws nothing -------------------------------------------------
// (Text boxes, paragraphs and tables are broken into simpler calls in
// drawing/text_rendering.cpp.)

void TveCustomDocumentEngine::RenderText(const TveTextItem&) {}
// Empty bodies: the engine itself sends nothing out for any item kind.
void TveCustomDocumentEngine::RenderImage(const TveImageItem&) {}
void TveCustomDocumentEngine::RenderImageStream(const TveImageStream&) {}
void TveCustomDocumentEngine::RenderOtherItem(const TveDocumentItem&) {}
void TveCustomDocumentEngine::RenderClip(const TveClipItem&) {}
void TveCustomDocumentEngine::RenderPath(const TvePathItem&) {}
void TveCustomDocumentEngine::RenderPolyPolygon(const TvePolyPolygonItem&) {}
void TveCustomDocumentEngine::RenderEndOfFigure(const TveEOFItem&) {}
void TveCustomDocumentEngine::RenderPolyDraw(const TvePolyDrawItem&) {}
void TveCustomDocumentEngine::RenderLine(const TPen&, TvePoint, TvePoint) {}
void TveCustomDocumentEngine::RenderRectangle(const TPen&, const TBrush*, const TveRect&) {}
void TveCustomDocumentEngine::RenderRoundRect(const TPen&, const TBrush*, const TveRect&, double, double) {}
void TveCustomDocumentEngine::RenderEllipse(const TPen&, const TBrush*, const TveRect&) {}
void TveCustomDocumentEngine::RenderPolygon(const std::vector<TvePoint>&, const TBrush*, const TPen&, bool) {}
void TveCustomDocumentEngine::RenderPolyShape(const TvePolyShapeItem&) {}
void TveCustomDocumentEngine::RenderArc(const TPen&, const TveRect&, TvePoint, TvePoint) {}
void TveCustomDocumentEngine::RenderPie(const TPen&, const TBrush*, const TveRect&, TvePoint, TvePoint) {}
void TveCustomDocumentEngine::RenderChord(const TPen&, const TBrush*, const TveRect&, TvePoint, TvePoint) {}
void TveCustomDocumentEngine::RenderPolyBezier(const TPen&, const std::vector<TvePoint>&) {}
// Empty here as well; nothing is placed.
void TveCustomDocumentEngine::PlaceRenderedBitmap(const Bitmap&, double, double) {}

// Returns the text unchanged, in the order it was stored.
std::u16string TveCustomDocumentEngine::ReorderBiDiText(const std::u16string& text) { return text; }

}  // namespace slidemint
