// SPDX-License-Identifier: GPL-2.0-or-later
// Recording of text items: TextOut and its variants, text boxes, the text
// angle and flag, word wrapping.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/custom_document_engine.hpp"
#include "engine/drawing/word_wrap.hpp"

namespace slidemint {

// Converts through InternalToDrawing with the engine's unit factor, the horizontal input
// resolution and the screen resolution; FromInternalY does the same with the vertical input
// resolution.
double TveCustomDocumentEngine::FromInternalX(double x) const { return InternalToDrawing(x, unitFactor_, InputXRes, ScreenResolution()); }

double TveCustomDocumentEngine::FromInternalY(double y) const { return InternalToDrawing(y, unitFactor_, InputYRes, ScreenResolution()); }

const std::shared_ptr<SystemFonts>& TveCustomDocumentEngine::SystemFontsInUse() const {
    // Created on first use and then kept, so later measurers share the same fonts object.
    if (!systemFonts_) systemFonts_ = defaultSystemFonts();
    return systemFonts_;
}

TextMeasurer TveCustomDocumentEngine::Measurer() const {
    // The measurer keeps a reference to the engine's fonts object, so it is valid only while the
    // engine still holds that object.
    return TextMeasurer(*SystemFontsInUse(), ScreenResolution());
}

double TveCustomDocumentEngine::WrapText(const std::u16string& text, std::vector<std::u16string>& lines,
                                         const TFont& font, bool noWrap, double firstWidth,
                                         double followingWidth) const {
    const TextMeasurer measurer = Measurer();
    if (noWrap) {
        // Unlike the wrapping path, which appends, this replaces whatever the list held with the
        // whole text as one line.
        lines.assign(1, text);
        // The width pads the text with one blank and twice the pen width: text 100, blank 4 and
        // pen 1 give 106.
        return measurer.width(text, font) + measurer.width(u" ", font) + 2.0 * pen_.Width;
    }
    // Every word and every try at a cut is measured: the request is made once.
    const FontRequest request = ScreenFontRequest(font, ScreenResolution());
    // The lambda captures the measurer and request by reference; both live until WrapWords
    // returns, the only time it is called.
    return WrapWords(
        text, lines, [&](const std::u16string& piece) { return measurer.width(piece, request); }, firstWidth,
        followingWidth);
}

// (x, y) in engine units with the area offset applied.
bool TveCustomDocumentEngine::recordText(double x, double y, const std::u16string& text, const TveRect* clipRect) {
    // Returns false without recording when text items are not accepted, there is no target, or the
    // anchor lies outside the area.
    if (!AcceptsItem(irText) || !target_ || !InsideArea(x, y)) return false;
    auto item = std::make_unique<TveTextItem>();
    item->X = x;
    item->Y = y;
    item->Lines.push_back(text);
    // The item copies the current angle, font, brush, effects and flag, so later SetTextAngle or
    // SetTextFlag calls leave recorded items as they are.
    item->Angle = textAngle_;
    item->Font = font_;
    item->Brush = brush_;
    item->TextEffects = textEffects_;
    item->TextFlag = textFlag_;
    if (clipRect) {
        item->Clipped = true;
        item->ClipRect = *clipRect;
    }
    target_->Items.push_back(std::move(item));
    return true;
}

void TveCustomDocumentEngine::TextOut(double x, double y, const std::u16string& text) {
    const TvePoint anchor = areaPoint(x, y);
    // The result is ignored: an anchor outside the area is dropped without notice.
    recordText(anchor.X, anchor.Y, text, nullptr);
}

// The clip rectangle takes the area offset like the anchor, so that both
// are page positions.
void TveCustomDocumentEngine::TextRect(const TveRect& rect, double x, double y, const std::u16string& text) {
    const TvePoint anchor = areaPoint(x, y);
    const TvePoint topLeft = areaPoint(rect.Left, rect.Top);
    const TvePoint bottomRight = areaPoint(rect.Right, rect.Bottom);
    const TveRect clip{topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y};
    // A clip corner that is not finite drops the text; the anchor itself is checked by recordText.
    if (!std::isfinite(clip.Left) || !std::isfinite(clip.Top) || !std::isfinite(clip.Right) ||
        !std::isfinite(clip.Bottom))
        return;
    recordText(anchor.X, anchor.Y, text, &clip);
}

void TveCustomDocumentEngine::TextOutPerChar(const std::u16string& text, int direction, double x, double y) {
    if (!AcceptsItem(irText) || text.empty()) return;
    // Every character advances by the same step, the height of the whole text in the current font,
    // not by its own width.
    const double step = FromInternalY(Measurer().height(text, font_));
    // Degrees to radians, so characters run along the text angle: at 90 degrees with step 12, y
    // grows by 12 per character and x stays the same.
    const double angle = textAngle_ * std::numbers::pi / 180.0;
    // Direction 1 steps forward along the angle; any other value steps backward.
    const double sign = direction == 1 ? 1.0 : -1.0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A high surrogate followed by another unit goes out as a two-unit piece, so a surrogate
        // pair is not split; it still takes one step.
        const bool pair = i + 1 < text.size() && text[i] >= 0xD800 && text[i] <= 0xDBFF;
        TextOut(x, y, text.substr(i, pair ? 2 : 1));
        if (pair) ++i;
        x += sign * std::cos(angle) * step;
        y += sign * std::sin(angle) * step;
    }
}

int TveCustomDocumentEngine::SetTextAngle(int degrees) {
    // The remainder keeps the sign of degrees: 725 stores 5 and returns 2, -450 stores -90 and
    // returns -1, the count of whole turns dropped.
    textAngle_ = degrees % 360;
    return degrees / 360;
}

void TveCustomDocumentEngine::SetTextFlag(bool flag) { textFlag_ = flag; }

void TveCustomDocumentEngine::TextBox(const TveRect& rect, const std::u16string& text,
                                      TveHorizontalAlignment horzAlign, TveVerticalAlignment vertAlign) {
    if (!AcceptsItem(irText) || !target_) return;
    const TvePoint topLeft = areaPoint(rect.Left, rect.Top);
    const TvePoint bottomRight = areaPoint(rect.Right, rect.Bottom);
    // Only the top-left corner must lie in the area; a finite bottom-right corner outside it is
    // cut back below.
    if (!InsideArea(topLeft.X, topLeft.Y) || !std::isfinite(bottomRight.X) || !std::isfinite(bottomRight.Y)) return;
    auto item = std::make_unique<TveTextBoxItem>();
    item->X = topLeft.X;
    item->Y = topLeft.Y;
    // Clipped to the area's right and bottom: left 100 and right 900 in an area ending at 800 give
    // width 700.
    item->Width = std::min(bottomRight.X, area_.Right) - topLeft.X;
    item->Height = std::min(bottomRight.Y, area_.Bottom) - topLeft.Y;
    item->Angle = textAngle_;
    item->Font = font_;
    item->Brush = brush_;
    item->Pen = pen_;
    item->TextEffects = textEffects_;
    item->TextFlag = textFlag_;
    item->Frame = frame_;
    item->HorzAlign = horzAlign;
    item->VertAlign = vertAlign;
    // Text wraps inside the frame's side widths, the first line as wide as the rest; a width of 0
    // or less leaves the item without lines but still records it.
    const double lineWidth = item->Width - frame_.Widths.Left - frame_.Widths.Right;
    // The item's line list starts empty, so WrapText's appending yields just the wrapped text.
    WrapText(ExpandVariables(text, false), item->Lines, font_, false, lineWidth, lineWidth);
    target_->Items.push_back(std::move(item));
}

}  // namespace slidemint
