// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/text/text_advance_fit.hpp"

#include <algorithm>
#include <cmath>

namespace slidemint {

namespace {

// The precision with which the content stream writes the spacing.
double AsWritten(double spacing) {
    const double rounded = std::round(spacing * 10000) / 10000;
    return rounded == 0 ? 0 : rounded;
}

double LowerMedianDifference(const std::vector<double>& widths, const std::vector<double>& advances,
                             std::size_t count) {
    std::vector<double> differences;
    for (std::size_t i = 0; i < count; ++i) differences.push_back(advances[i] - widths[i]);
    if (differences.empty()) return 0;
    const auto middle = differences.begin() + static_cast<std::ptrdiff_t>((differences.size() - 1) / 2);
    std::nth_element(differences.begin(), middle, differences.end());
    return *middle;
}

}  // namespace

TextAdvanceFit FitTextAdvances(const std::vector<double>& widths, const std::vector<double>& advances,
                               double fontSize, double tolerance) {
    TextAdvanceFit fit;
    fit.Numbers.assign(widths.size(), 0);
    if (widths.empty() || fontSize <= 0) return fit;
    // Only the places of the characters after the first count.
    const std::size_t placed = std::min(widths.size() - 1, advances.size());
    fit.Spacing = AsWritten(LowerMedianDifference(widths, advances, placed));
    double written = 0;   // where the PDF puts the next character
    double recorded = 0;  // where the metafile put it
    for (std::size_t i = 0; i < placed; ++i) {
        written += widths[i] + fit.Spacing;
        recorded += advances[i];
        const double drift = recorded - written;
        if (std::abs(drift) <= tolerance) continue;
        const double number = std::round(-drift * 1000 / fontSize);
        fit.Numbers[i] = number == 0 ? 0 : number;
        written -= fit.Numbers[i] * fontSize / 1000;
    }
    return fit;
}

}  // namespace slidemint
