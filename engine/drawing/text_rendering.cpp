// SPDX-License-Identifier: GPL-2.0-or-later
// The base engine's renderings of text boxes, paragraphs and tables through
// the simpler text, line, rectangle and image hooks.

#include <algorithm>
#include <cmath>

#include "engine/custom_document_engine.hpp"
#include "engine/drawing/text_layout.hpp"
#include "engine/drawing/word_wrap.hpp"

namespace slidemint {
namespace {

TveHorizontalAlignment horizontalOf(TveParagraphAlignment alignment) {
    switch (alignment) {
    case paLeft: return haLeft;
    case paRight: return haRight;
    case paCenter: return haCenter;
    case paJustify: return haJustify;
    }
    // Reached only for a value outside the four enumerators.
    return haLeft;
}

// A copy with a clear style, so a filled rectangle gets no outline while the caller's pen keeps
// its style.
TPen clearPen(TPen pen) {
    pen.Style = psClear;
    return pen;
}

}  // namespace

// Sends lines[0 .. layout.count) to RenderText, each as a copy of `style`.
void TveCustomDocumentEngine::renderTextLines(const TextLayout& layout, const std::vector<std::u16string>& lines,
                                              const TveTextItem& style) {
    const TextMeasurer measurer = Measurer();
    // One blank's width, measured once, is the unit of justification spacing.
    const double blank = measurer.width(u" ", style.Font);
    double y = layout.y;
    // Stops at whichever is smaller, layout.count or the number of lines, moving down lineAdvance
    // per line.
    for (std::size_t i = 0; i < layout.count && i < lines.size(); ++i, y += layout.lineAdvance) {
        TveTextItem item = style;
        // Trimming drops the blanks and line-break characters that wrapping leaves at line ends,
        // so they count toward neither alignment nor justification.
        std::u16string line = TrimLine(lines[i]);
        const double width = measurer.width(line, style.Font);
        double x = layout.x;
        // Right and centre shift by the spare width or half of it: layout width 200 and line width
        // 150 move x by 50 or 25; justified lines stay at layout.x.
        if (layout.alignment == haRight) x += layout.width - width;
        else if (layout.alignment == haCenter) x += (layout.width - width) / 2;
        // Compared with the size of the whole list, not layout.count, so a last shown line that is
        // not the last of all lines is still justified.
        const bool lastLine = i + 1 == lines.size();
        // A zero blank width would divide by zero, and a line that already fills the width has
        // nothing to spread.
        if (layout.alignment == haJustify && (!lastLine || layout.justifyLastLine) && blank > 0 &&
            layout.width > width) {
            std::vector<int> gapBlanks;
            // Spare width over blank width, truncated: 50 spare with 4-wide blanks gives 12
            // blanks.
            line = JustifyLine(line, static_cast<int>((layout.width - width) / blank), gapBlanks);
            item.Justified = true;
            // Each gap's inserted blank count turned into engine units: 3 blanks of width 4 give
            // 12.
            for (int count : gapBlanks) item.GapSpacing.push_back(count * blank);
        }
        item.X = x;
        item.Y = y;
        // Each line becomes its own single-line item at its own position.
        item.Lines.assign(1, std::move(line));
        RenderText(item);
    }
}

void TveCustomDocumentEngine::RenderTextBox(const TveTextBoxItem& item) {
    const TveFrame& frame = item.Frame;
    const double left = item.X;
    const double top = item.Y;
    const double right = item.X + item.Width;
    const double bottom = item.Y + item.Height;
    renderFrameSides(frame, item.Pen, TveRect{left, top, right, bottom});
    // The background covers the same outer rectangle as the frame, filled with the box's brush and
    // drawn without an outline.
    RenderRectangle(clearPen(item.Pen), &item.Brush, TveRect{left, top, right, bottom});

    // Copies the box's text fields; lines are cleared because they go out one by one, and a clear
    // brush keeps each line from painting a background over the fill.
    TveTextItem style = item;
    style.Lines.clear();
    style.Brush.Style = bsClear;
    const double lineHeight = Measurer().lineHeight(item.Font);
    // The frame's top and bottom widths come off before counting lines, so lines beyond the inner
    // height are not shown.
    const double innerHeight = item.Height - frame.Widths.Top - frame.Widths.Bottom;
    TextLayout layout;
    layout.count = ShownLineCount(item.Lines.size(), innerHeight, lineHeight);
    layout.x = item.X + frame.Widths.Left;
    // Top alignment adds the frame's top width; centred and bottom alignments place the lines
    // within innerHeight measured from item.Y.
    layout.y = FirstLineY(item.Y, frame.Widths.Top, innerHeight, layout.count, lineHeight, item.VertAlign);
    layout.width = item.Width - frame.Widths.Left - frame.Widths.Right;
    layout.lineAdvance = lineHeight;
    layout.alignment = item.HorzAlign;
    renderTextLines(layout, item.Lines, style);
}

// The lines from X + LeftIndent, with the paragraph's alignment, one line
// height times LineSpacing apart; then the sides of the paragraph border
// that are set, with a default pen.
void TveCustomDocumentEngine::RenderParagraph(const TveParagraphItem& item) {
    // A default text item given only the paragraph's font, brush and effects; other fields such as
    // the angle keep their defaults.
    TveTextItem style;
    style.Font = item.Font;
    style.Brush = item.Brush;
    style.Brush.Style = bsClear;
    style.TextEffects = item.TextEffects;
    const TveTextFormatting& formatting = item.TextFormatting;
    TextLayout layout;
    layout.x = item.X + formatting.LeftIndent;
    layout.y = item.Y;
    // Lines are aligned in the full paragraph width, starting at the indented x.
    layout.width = item.Width;
    layout.lineAdvance = Measurer().lineHeight(item.Font) * formatting.LineSpacing;
    layout.alignment = horizontalOf(formatting.Alignment);
    // Every line is shown; nothing limits the count to the paragraph height.
    layout.count = item.Lines.size();
    // A part that continues on the next page justifies its last line too, because the paragraph's
    // real last line comes later.
    layout.justifyLastLine = item.ContinuesOnNextPage;
    renderTextLines(layout, item.Lines, style);

    const TveFrame& border = formatting.Border;
    // The border runs from the indented x over the paragraph width, and from Y down by Height.
    const double left = layout.x;
    const double right = layout.x + item.Width;
    const double top = item.Y;
    const double bottom = item.Y + item.Height;
    renderFrameSides(border, TPen(), TveRect{left, top, right, bottom});
}

// The sides of a frame that it draws, as lines in `pen`.
void TveCustomDocumentEngine::renderFrameSides(const TveFrame& frame, const TPen& pen, const TveRect& box) {
    // Each side is independent; with all four set they are drawn left, top, right, bottom.
    if (frame.DrawLeft) RenderLine(pen, {box.Left, box.Top}, {box.Left, box.Bottom});
    if (frame.DrawTop) RenderLine(pen, {box.Left, box.Top}, {box.Right, box.Top});
    if (frame.DrawRight) RenderLine(pen, {box.Right, box.Top}, {box.Right, box.Bottom});
    if (frame.DrawBottom) RenderLine(pen, {box.Left, box.Bottom}, {box.Right, box.Bottom});
}

// The table's background, then row by row each cell's text or image and
// the cell borders the table settings ask for.
void TveCustomDocumentEngine::RenderTable(const TveTableItem& table) {
    double width = 0;
    // The background spans the sum of the column widths by the sum of the row heights.
    for (const TveColumn& column : table.Columns) width += column.Width;
    double height = 0;
    for (int rowHeight : table.RowHeights) height += rowHeight;
    if (table.Brush.Style != bsClear)
        RenderRectangle(clearPen(table.Pen), &table.Brush, TveRect{table.X, table.Y, table.X + width, table.Y + height});

    const TveRect& padding = table.TableSettings.CellPadding;
    const TveFrame& borders = table.TableSettings.Borders;
    double y = table.Y;
    // Rows without a height and heights without a row are skipped; cells beyond the columns are
    // likewise skipped below.
    const std::size_t rows = std::min(table.Rows.size(), table.RowHeights.size());
    for (std::size_t r = 0; r < rows; ++r) {
        const double rowHeight = table.RowHeights[r];
        const TveTableRow& row = table.Rows[r];
        double x = table.X;
        for (std::size_t c = 0; c < row.size() && c < table.Columns.size(); ++c) {
            const TveColumn& column = table.Columns[c];
            const TveRect cell{x, y, x + column.Width, y + rowHeight};
            // A cell that is neither a text nor an image item, a null one included, gets only its
            // borders.
            if (auto* text = dynamic_cast<const TveTextItem*>(row[c].get())) {
                TveTextItem style = *text;
                style.Lines.clear();
                style.Brush.Style = bsClear;
                const double lineHeight = Measurer().lineHeight(text->Font);
                // Padding comes off the row height for line counting; the padded top is passed as
                // the top with no inset.
                const double innerHeight = rowHeight - padding.Top - padding.Bottom;
                TextLayout layout;
                layout.count = ShownLineCount(text->Lines.size(), innerHeight, lineHeight);
                layout.x = x + padding.Left;
                layout.y = FirstLineY(y + padding.Top, 0, innerHeight, layout.count, lineHeight, column.VertAlign);
                layout.width = column.Width - padding.Left - padding.Right;
                layout.lineAdvance = lineHeight;
                layout.alignment = column.HorzAlign;
                renderTextLines(layout, text->Lines, style);
            } else if (auto* image = dynamic_cast<const TveImageItem*>(row[c].get())) {
                // A copy placed at the padded top-left at its own width and height, not scaled to
                // the cell, with its display rectangle reset to match.
                TveImageItem placed = *image;
                placed.X = x + padding.Left;
                placed.Y = y + padding.Top;
                placed.DisplayRect = TveRect{placed.X, placed.Y, placed.X + placed.Width, placed.Y + placed.Height};
                RenderImage(placed);
            }
            // Borders are drawn per cell after its content, so a side two neighbouring cells share
            // is drawn by both when left and right are set.
            renderFrameSides(borders, table.Pen, cell);
            x += column.Width;
        }
        y += rowHeight;
    }
}

}  // namespace slidemint
