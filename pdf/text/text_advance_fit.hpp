// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <vector>

namespace slidemint {

// How a line of simple text with recorded advances is spaced: one character
// spacing for the whole line, and a TJ number only where a character would
// otherwise stand more than the tolerance away from its recorded place.
// Recorded advances are whole device units of the metafile and our font's
// widths rarely match them exactly; a number after every character would
// multiply the text's size in the content stream.
struct TextAdvanceFit {
    double Spacing = 0;           // Tc, in points, rounded as the content stream writes it
    std::vector<double> Numbers;  // per character, the whole TJ number after it (0: none)
};

// widths: each character's width in the PDF font at fontSize, in points;
// advances: the recorded advances in points (characters beyond them keep
// their own width). The spacing is the lower median of the differences
// between advance and width over all characters but the last (whose
// advance moves nothing that is drawn), so that the common case needs no
// numbers and a single wide gap does not skew the rest; the drift left by
// rounding is carried along, so no character starts more than tolerance
// (points) from the sum of the advances before it.
TextAdvanceFit FitTextAdvances(const std::vector<double>& widths, const std::vector<double>& advances,
                               double fontSize, double tolerance);

}  // namespace slidemint
