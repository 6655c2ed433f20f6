// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/images/background_texts.hpp"

#include "pdf/content/content_operators.hpp"
#include "pdf/content/page_content.hpp"
#include "pdf/pdf_format.hpp"

namespace slidemint {

BackgroundPlacement PlaceBackground(TveBackgroundDisplayType type, double pageWidth, double pageHeight,
                                    int pictureWidth, int pictureHeight) {
    // The tile is the picture's pixel size taken as points; dtTile keeps it at the origin so
    // tiling starts in the page's corner.
    BackgroundPlacement placement{static_cast<double>(pictureWidth), static_cast<double>(pictureHeight), 0, 0};
    if (type == dtTile) return placement;
    // Left column and bottom row leave x or y at 0, since y counts from the bottom; e.g. page 600
    // x 800, picture 200 x 100: dtCenter gives x 200, y 350, and dtTopRight gives x 400, y 700.
    bool centreColumn = type == dtTopCenter || type == dtCenter || type == dtBottomCenter;
    bool rightColumn = type == dtTopRight || type == dtCenterRight || type == dtBottomRight;
    bool middleRow = type == dtCenterLeft || type == dtCenter || type == dtCenterRight;
    bool topRow = type == dtTopLeft || type == dtTopCenter || type == dtTopRight;
    if (centreColumn) placement.x = pageWidth / 2 - placement.width / 2;
    if (rightColumn) placement.x = pageWidth - placement.width;
    if (middleRow) placement.y = pageHeight / 2 - placement.height / 2;
    if (topRow) placement.y = pageHeight - placement.height;
    return placement;
}

std::string BackgroundFillText(TveBackgroundDisplayType type, const BackgroundPlacement& placement,
                               double pageWidth, double pageHeight) {
    bool tile = type == dtTile;
    // The pattern becomes the fill colour and n ends an empty path before the rectangle is filled;
    // since the pattern's matrix shifts its cells by the same x and y, a non-tiled rectangle holds
    // exactly one copy of the picture.
    return ColouredPatternFillText("PI") + " " + PathPaintText(PathPaint::EndPath) + " " +
           RectangleText(tile ? 0 : placement.x, tile ? 0 : placement.y, tile ? pageWidth : placement.width,
                         tile ? pageHeight : placement.height) +
           " " + PathPaintText(PathPaint::Fill);
}

std::string BackgroundPatternDictionary(int imageObject, const BackgroundPlacement& placement) {
    std::string width = FormatReal(placement.width);
    std::string height = FormatReal(placement.height);
    // BBox and steps equal the tile size so tiles abut with no gap; the image is named Img0 in the
    // pattern's own resources, as the cell stream expects.
    return "/Type/Pattern/PatternType 1/PaintType 1/Resources << /ProcSet [/PDF /ImageC] /XObject << /Img0 " +
           ObjectRef(imageObject) + " >> \r\n>>/TilingType 1/BBox [0 0 " + width + " " + height +
           "]/Matrix [1 0 0 1 " + FormatReal(placement.x) + " " + FormatReal(placement.y) + "]/XStep " + width +
           "/YStep " + height;
}

std::string BackgroundPatternStream(const BackgroundPlacement& placement) {
    // The pattern's cell is a content stream of its own, in the cell's space.
    TvePageContent cell;
    // An image fills the unit square, so scaling by the tile size makes it fill one cell.
    cell.SaveState()
        .Append(ScaleMatrixText(placement.width, placement.height))
        .LineEnd()
        .Append(PaintXObjectText("Img0"))
        .RestoreState();
    return cell.Text();
}

}  // namespace slidemint
