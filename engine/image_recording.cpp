// SPDX-License-Identifier: GPL-2.0-or-later
// The image list and the recording of image items.

#include <algorithm>
#include <cmath>

#include "engine/custom_document_engine.hpp"

namespace slidemint {
namespace {

struct Size {
    double width;
    double height;
};

// The picture's size inside a rectangle of rw x rh by the placement flags.
Size fitImage(const TveImageSettings& settings, double gw, double gh, double rw, double rh) {
    const bool fits = gw <= rw && gh <= rh;
    // Without stretching, the whole rectangle is used unless KeepAspectRatio is set and the
    // picture is larger than the rectangle in some direction.
    if (!settings.StretchImage && (!settings.KeepAspectRatio || fits)) return {rw, rh};
    // A zero or negative picture size would make the ratio meaningless, so the rectangle is used.
    if (!settings.KeepAspectRatio || gw <= 0 || gh <= 0) return {rw, rh};
    const double ratio = gw / gh;
    // Landscape: fill the width, then fall back to the full height if too tall; 200x100 into
    // 100x100 gives ratio 2 and 100x50.
    if (gw > gh) {
        Size size{rw, rw / ratio};
        if (size.height > rh) size = {rh * ratio, rh};
        return size;
    }
    // Portrait or square: fill the height, then fall back to the full width; 100x200 into 100x100
    // gives 50x100.
    Size size{rh * ratio, rh};
    if (size.width > rw) size = {rw, rw / ratio};
    return size;
}

}  // namespace

int TveCustomDocumentEngine::AddImage(const TGraphic& graphic) {
    // Returns -1 without reporting an error when no document is open or the engine takes no
    // images.
    if (!documentOpen_ || !(engineCapabilities_ & capability::AcceptsImages)) return -1;
    std::unique_ptr<TGraphic> copy;
    try {
        copy = CopyAcceptedGraphic(graphic);
    } catch (const EUnsupportedGraphics&) {
        ReportError<EUnsupportedGraphics>();
        return -1;
    }
    images_.push_back(std::move(copy));
    // Index of the new copy, which the list owns apart from the caller's graphic.
    return ImageCount() - 1;
}

void TveCustomDocumentEngine::DrawImage(const TveRect& rect, int index) {
    if (!AcceptsItem(irImage)) return;
    // Each edge is converted and shifted by the area's origin, so rect is relative to the current
    // band's area.
    const TveRect internal{ToInternalX(rect.Left) + area_.Left, ToInternalY(rect.Top) + area_.Top,
                           ToInternalX(rect.Right) + area_.Left, ToInternalY(rect.Bottom) + area_.Top};
    recordImage(internal, index);
}

void TveCustomDocumentEngine::DrawGraphic(const TveRect& rect, const TGraphic& graphic) {
    // Each call adds a new copy, so drawing the same graphic twice stores it twice.
    const int index = AddImage(graphic);
    if (index >= 0) DrawImage(rect, index);
}

void TveCustomDocumentEngine::DrawImageAt(const TGraphic& graphic, double x, double y) {
    const int index = AddImage(graphic);
    // The copy stays in the list even when ItemsToRender refuses images and nothing is recorded.
    if (index < 0 || !AcceptsItem(irImage)) return;
    const double left = ToInternalX(x) + area_.Left;
    const double top = ToInternalY(y) + area_.Top;
    // Pixels at 96 per inch become engine units at screen resolution: at 192 the scale is 2 and a
    // 50-pixel-wide picture spans 100 units.
    const double scale = ScreenResolution() / 96.0;
    recordImage(TveRect{left, top, left + graphic.width() * scale, top + graphic.height() * scale}, index);
}

// `rect` is in engine units with the area offset applied.
void TveCustomDocumentEngine::recordImage(TveRect rect, int index) {
    const TGraphic* graphic = ImageAt(index);
    // Skipped when ImageAt gives no graphic, no target is selected or the top-left corner lies
    // outside the area; only that corner is tested.
    if (!graphic || !target_ || !InsideArea(rect.Left, rect.Top)) return;
    if (!std::isfinite(rect.Right) || !std::isfinite(rect.Bottom)) return;
    auto item = std::make_unique<TveImageItem>();
    // Reversed rectangles are normalized: the smaller coordinates become the origin and the sizes
    // are absolute.
    item->X = std::min(rect.Left, rect.Right);
    item->Y = std::min(rect.Top, rect.Bottom);
    const double rw = std::abs(rect.Right - rect.Left);
    const double rh = std::abs(rect.Bottom - rect.Top);
    item->DisplayRect = TveRect{item->X, item->Y, item->X + rw, item->Y + rh};
    item->ImageSettings.Assign(imageSettings_);
    Size size{rw, rh};
    // ActualSize ignores the rectangle and sizes by pixels; at SourceDPI 72 and screen 96, a
    // 300-pixel width becomes 400 units.
    if (imageSettings_.ActualSize && imageSettings_.SourceDPI() > 0) {
        // The picture's pixels at SourceDPI, in engine units.
        const double scale = static_cast<double>(ScreenResolution()) / imageSettings_.SourceDPI();
        size = {graphic->width() * scale, graphic->height() * scale};
        item->DisplayRect = TveRect{item->X, item->Y, item->X + size.width, item->Y + size.height};
    } else {
        size = fitImage(imageSettings_, graphic->width(), graphic->height(), rw, rh);
    }
    // Width and height are rounded to whole units, while X and Y may stay fractional.
    item->Width = std::nearbyint(size.width);
    item->Height = std::nearbyint(size.height);
    // The offset is half the leftover space, computed from the unrounded size: a 100x50 fit in a
    // 100x100 rectangle moves Y down by 25.
    if (imageSettings_.CenterImage && !imageSettings_.ActualSize) {
        item->X += (rw - size.width) / 2;
        item->Y += (rh - size.height) / 2;
    }
    // Frame and pen are copied only with DrawFrame; otherwise the item keeps its own defaults.
    if (imageSettings_.DrawFrame) {
        item->Frame = frame_;
        item->Pen = pen_;
    }
    item->Brush = brush_;
    item->ImageIndex = index;
    // The engine's current alternate text goes to every image recorded until it changes.
    item->AlternateText = imageAlternateText_;
    target_->Items.push_back(std::move(item));
}

}  // namespace slidemint
