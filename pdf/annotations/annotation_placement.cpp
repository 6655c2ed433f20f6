// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/annotations/annotation_placement.hpp"

namespace slidemint {

// Only the top-left corner is tested. With the area 10,20,110,220, the rect 5,5,200,30 becomes
// 15,25,210,50 and is accepted; a Left of -20 gives -10 and is refused.
std::optional<TveRect> PlaceAnnotationRect(const TveRect& rect, const TveRect& area) {
    const TveRect placed{rect.Left + area.Left, rect.Top + area.Top, rect.Right + area.Left,
                         rect.Bottom + area.Top};
    const bool inside = area.Left <= placed.Left && placed.Left <= area.Right && area.Top <= placed.Top &&
                        placed.Top <= area.Bottom;
    if (!inside) return std::nullopt;
    return placed;
}

}  // namespace slidemint
