// SPDX-License-Identifier: GPL-2.0-or-later
// Recording of encoded image streams.

#include <algorithm>
#include <cmath>

#include "engine/custom_document_engine.hpp"

namespace slidemint {

void TveCustomDocumentEngine::DrawImageStream(const TveRect& rect, int pixelWidth,
                                              const std::vector<std::uint8_t>& stream, int pixelHeight) {
    if (!AcceptsItem(irImage) || !target_) return;
    const TvePoint corner = areaPoint(rect.Left, rect.Top);
    const TvePoint opposite = areaPoint(rect.Right, rect.Bottom);
    // The item is dropped when the opposite corner is not finite or the first corner lies outside
    // the area. The opposite corner itself may lie beyond the area.
    if (!std::isfinite(opposite.X) || !std::isfinite(opposite.Y) || !InsideArea(corner.X, corner.Y)) return;
    auto item = std::make_unique<TveImageStream>();
    // Normalised so that corners given right-to-left or bottom-to-top still give a positive size.
    // For example (50,40) and (10,10) give X 10, Y 10, Width 40 and Height 30.
    item->X = std::min(corner.X, opposite.X);
    item->Y = std::min(corner.Y, opposite.Y);
    item->Width = std::abs(opposite.X - corner.X);
    item->Height = std::abs(opposite.Y - corner.Y);
    item->DisplayRect = TveRect{item->X, item->Y, item->X + item->Width, item->Y + item->Height};
    item->ImageSettings.Assign(imageSettings_);
    // Frame and pen are copied only when a frame is drawn, while the brush is always copied.
    if (imageSettings_.DrawFrame) {
        item->Frame = frame_;
        item->Pen = pen_;
    }
    item->Brush = brush_;
    item->Data = stream;
    item->PixelWidth = pixelWidth;
    item->PixelHeight = pixelHeight;
    item->AlternateText = imageAlternateText_;
    target_->Items.push_back(std::move(item));
}

}  // namespace slidemint
