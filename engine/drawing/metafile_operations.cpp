// The metafile operations. They keep their slots; the metafile player that
// turns a metafile's records into items is not part of the engine yet.

#include <cmath>

#include "engine/custom_document_engine.hpp"

namespace slidemint {

void TveCustomDocumentEngine::PlayMetafile(const TMetafile& metafile) { PlayMetafileAt(metafile, 0, 0); }

void TveCustomDocumentEngine::PlayMetafileAt(const TMetafile& metafile, double x, double y) {
    if (!documentOpen_ || !target_) return;
    const TvePoint origin = areaPoint(x, y);
    playMetafile(metafile, TveRect{origin.X, origin.Y, origin.X + metafile.width(), origin.Y + metafile.height()});
}

void TveCustomDocumentEngine::DrawGraphicAsMetafile(const TveRect& rect, const TGraphic& graphic) {
    if (!documentOpen_ || !target_) return;
    const TvePoint corner = areaPoint(rect.Left, rect.Top);
    const TvePoint opposite = areaPoint(rect.Right, rect.Bottom);
    playMetafile(graphic, TveRect{corner.X, corner.Y, opposite.X, opposite.Y});
}

// `target` is in engine units with the area offset applied.
void TveCustomDocumentEngine::playMetafile(const TGraphic&, TveRect target) {
    if (!std::isfinite(target.Left) || !std::isfinite(target.Top) || !std::isfinite(target.Right) ||
        !std::isfinite(target.Bottom))
        return;
    // Nothing to play with yet.
}

}  // namespace slidemint
