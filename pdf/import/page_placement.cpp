// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/import/page_placement.hpp"

#include <algorithm>

#include "pdf/pdf_format.hpp"

namespace slidemint {

std::string TvePDFMatrix::Text() const {
    return FormatReal(a) + " " + FormatReal(b) + " " + FormatReal(c) + " " + FormatReal(d) + " " + FormatReal(e) +
           " " + FormatReal(f);
}

// Builds a matrix in two steps. First it maps the box onto an upright page with its origin at the
// lower-left corner, then it scales and shifts that page onto target. For rotate 90 the first step
// maps (x, y) to (y - y0, x1 - x), so the box's lower-left corner (x0, y0) lands at the top-left
// (0, x1 - x0), a clockwise quarter turn.
TvePDFMatrix PlacementMatrix(const TvePDFBox& box, int rotate, const TvePDFBox& target) {
    // First onto the upright page as shown, origin at its lower-left corner.
    TvePDFMatrix m;
    double shownWidth = box.Width();
    double shownHeight = box.Height();
    // Any rotate other than 90, 180 or 270 takes the identity turn, including 0, -90 and 450.
    switch (rotate) {
        case 90:
            m = {0, -1, 1, 0, -box.y0, box.x1};
            std::swap(shownWidth, shownHeight);
            break;
        case 180: m = {-1, 0, 0, -1, box.x1, box.y1}; break;
        case 270:
            m = {0, 1, -1, 0, box.y1, -box.x0};
            std::swap(shownWidth, shownHeight);
            break;
        default: m = {1, 0, 0, 1, -box.x0, -box.y0}; break;
    }
    // Then stretched over the target.
    const double sx = target.Width() / shownWidth;
    const double sy = target.Height() / shownHeight;
    // Scaling the turned matrix's columns and then adding target's origin gives the combined map.
    // For example, box 0 0 100 200 at rotate 0 over target 10 20 60 120 gives sx = sy = 0.5 and
    // the matrix 0.5 0 0 0.5 10 20.
    return {m.a * sx, m.b * sy, m.c * sx, m.d * sy, m.e * sx + target.x0, m.f * sy + target.y0};
}

TvePDFBox MappedBox(const TvePDFMatrix& matrix, const TvePDFBox& box) {
    const TvePDFPoint corners[] = {matrix.Apply(box.x0, box.y0), matrix.Apply(box.x1, box.y0),
                                   matrix.Apply(box.x0, box.y1), matrix.Apply(box.x1, box.y1)};
    // Starting from the first corner and taking the min and max over all four gives the right
    // bounds however the matrix turns or mirrors the box.
    TvePDFBox mapped{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const TvePDFPoint& p : corners) {
        mapped.x0 = std::min(mapped.x0, p.x);
        mapped.y0 = std::min(mapped.y0, p.y);
        mapped.x1 = std::max(mapped.x1, p.x);
        mapped.y1 = std::max(mapped.y1, p.y);
    }
    return mapped;
}

}  // namespace slidemint
