// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

#include "pdf/import/imported_page.hpp"

namespace slidemint {

struct TvePDFPoint {
    double x = 0;
    double y = 0;
};

// A PDF transformation matrix [a b c d e f]: (x, y) -> (a x + c y + e, b x + d y + f).
struct TvePDFMatrix {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    TvePDFPoint Apply(double x, double y) const { return {a * x + c * y + e, b * x + d * y + f}; }
    // The six numbers, separated by blanks.
    std::string Text() const;
};

// The matrix that draws the visible box of a page, turned clockwise by
// rotate degrees as a viewer shows it, over target, stretched to fill it.
TvePDFMatrix PlacementMatrix(const TvePDFBox& box, int rotate, const TvePDFBox& target);

// The smallest box holding the four corners of box mapped by matrix.
TvePDFBox MappedBox(const TvePDFMatrix& matrix, const TvePDFBox& box);

}  // namespace slidemint
