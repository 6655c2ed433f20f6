// SPDX-License-Identifier: GPL-2.0-or-later
// Paragraphs of running text: BeginPara, AddParagraphText, EndPara.

#include <algorithm>
#include <iterator>

#include "engine/custom_document_engine.hpp"
#include "engine/drawing/paragraph_recorder.hpp"

namespace slidemint {

void TveCustomDocumentEngine::BeginPara() {
    // A second BeginPara while a paragraph is open is ignored. SpaceBefore is added to the cursor
    // before the area check, so it is used up even when no paragraph starts.
    if (!AcceptsItem(irText) || !target_ || paragraph_) return;
    target_->TextCursor += textFormatting_.SpaceBefore;
    const double x = area_.Left;
    const double y = area_.Top + target_->TextCursor;
    if (!InsideArea(x, y)) return;
    auto paragraph = std::make_unique<TveParagraphItem>();
    paragraph->X = x;
    paragraph->Y = y;
    // The width is the area width less both indents. The height is whatever the area leaves below
    // the start point.
    paragraph->Width = area_.width() - textFormatting_.LeftIndent - textFormatting_.RightIndent;
    paragraph->Height = area_.Bottom - y;
    paragraph->Font = font_;
    paragraph->Brush = brush_;
    paragraph->TextFormatting = textFormatting_;
    paragraph->TextEffects = textEffects_;
    // The distance between lines in engine units, e.g. a line height of 20 with LineSpacing 1.5
    // gives 30.
    const double lineAdvance = Measurer().lineHeight(font_) * textFormatting_.LineSpacing;
    // Only paragraphs in the page body may continue onto later pages. In other bands every line
    // stays in the one part.
    paragraph_ = std::make_unique<ParagraphRecorder>(std::move(paragraph), lineAdvance, targetBand_ == bkPage);
}

double TveCustomDocumentEngine::AddParagraphText(const std::u16string& text) {
    if (!paragraph_) return -1;
    TveParagraphItem& paragraph = *paragraph_->Paragraph;
    // Wrapped lines are appended to the paragraph's lines, and the remaining room is returned in
    // the caller's unit.
    WrapText(ExpandVariables(text, false), paragraph.Lines, paragraph.Font, false, paragraph.Width, paragraph.Width);
    return FromInternalY(paragraphRoomLeft());
}

// The height left below the paragraph's last line, on the page where that
// line will be.
double TveCustomDocumentEngine::paragraphRoomLeft() const {
    const ParagraphRecorder& recorder = *paragraph_;
    const double advance = recorder.LineAdvance;
    const std::size_t lines = recorder.Paragraph->Lines.size();
    const std::size_t first = recorder.capacity(recorder.Paragraph->Height);
    // If every line fits on the first page, or the paragraph cannot continue, the room is the
    // start page's height less all the lines.
    if (lines <= first || !recorder.Continues)
        return std::max(0.0, recorder.Paragraph->Height - static_cast<double>(lines) * advance);
    // Every later page is taken to have the next page's body height.
    const double pageHeight = bodyAreaOfNextPage().height();
    const std::size_t perPage = std::max<std::size_t>(1, recorder.capacity(pageHeight));
    // Example: 25 lines, 10 on the first page and 8 per later page leave 15, and 15 % 8 = 7 lines
    // on the last page. A remainder of 0 means the last page is full.
    const std::size_t rest = (lines - first) % perPage;
    const std::size_t onLastPage = rest == 0 ? perPage : rest;
    return std::max(0.0, pageHeight - static_cast<double>(onLastPage) * advance);
}

void TveCustomDocumentEngine::EndPara() {
    if (!paragraph_) return;
    // paragraph_ is cleared before any page is added below.
    const std::unique_ptr<ParagraphRecorder> recorder = std::move(paragraph_);
    std::unique_ptr<TveParagraphItem> paragraph = std::move(recorder->Paragraph);
    std::vector<std::u16string> lines = std::move(paragraph->Lines);
    paragraph->Lines.clear();
    auto next = lines.begin();
    auto takePart = [&](TveParagraphItem& part, std::size_t capacity) {
        const auto count = static_cast<long>(std::min<std::size_t>(capacity, static_cast<std::size_t>(lines.end() - next)));
        part.Lines.assign(std::make_move_iterator(next), std::make_move_iterator(next + count));
        next += count;
        part.Height = static_cast<double>(count) * recorder->LineAdvance;
        part.ContinuesOnNextPage = next != lines.end();
    };
    // Copied after the lines were moved out, so each later part starts from the settings with an
    // empty line list.
    const TveParagraphItem prototype = *paragraph;
    // A paragraph that cannot continue takes all its lines into this first part.
    takePart(*paragraph, recorder->Continues ? recorder->capacity(paragraph->Height) : lines.size());
    // The first part is skipped only when none of its lines fit and more follow, so the start page
    // gets no empty item. An empty paragraph is still recorded.
    if (!paragraph->Lines.empty() || !paragraph->ContinuesOnNextPage) recordParagraphPart(std::move(paragraph));
    // The loop stops if the document is closed, and any remaining lines are then dropped.
    while (next != lines.end() && documentOpen_) {
        NewPage();
        auto part = std::make_unique<TveParagraphItem>(prototype);
        part->X = area_.Left;
        part->Y = area_.Top + target_->TextCursor;
        // Each page takes at least one line, so a page shorter than one line cannot stop the loop
        // from advancing.
        takePart(*part, std::max<std::size_t>(1, recorder->capacity(area_.Bottom - part->Y)));
        recordParagraphPart(std::move(part));
    }
}

void TveCustomDocumentEngine::recordParagraphPart(std::unique_ptr<TveParagraphItem> part) {
    if (!target_) return;
    // The text cursor moves down by the part's height, so the next paragraph starts below it.
    target_->TextCursor += part->Height;
    target_->Items.push_back(std::move(part));
}

}  // namespace slidemint
