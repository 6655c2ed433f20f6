// SPDX-License-Identifier: GPL-2.0-or-later
// Recorded advances turned into one character spacing and as few TJ
// numbers as keep every character near its recorded place.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "pdf/text/text_advance_fit.hpp"

namespace slidemint {
namespace {

// Where each character starts in the PDF with the fit, relative to the first.
std::vector<double> WrittenStarts(const std::vector<double>& widths, const TextAdvanceFit& fit, double size) {
    // Each next start adds the character's width and the spacing and subtracts the TJ number in
    // thousandths of the size: at size 10, a number of -1000 moves the next character 10 points to
    // the right. The last number moves nothing, so the loop never reads it.
    std::vector<double> starts{0};
    for (std::size_t i = 0; i + 1 < widths.size(); ++i)
        starts.push_back(starts.back() + widths[i] + fit.Spacing - fit.Numbers[i] * size / 1000);
    return starts;
}

TEST(TextAdvanceFitTest, NumbersOnlyWhereTheDriftPassesTheTolerance) {
    struct Case {
        const char* name;
        std::vector<double> widths, advances;
        double spacing;
        std::vector<double> numbers;
    };
    // 10-point text, tolerance 0.3 points.
    const Case cases[] = {
        {"advances equal to the widths: one string", {5, 6, 7}, {5, 6, 7}, 0, {0, 0, 0}},
        {"a common extra: spacing alone", {5, 6, 7, 5}, {5.5, 6.5, 7.5, 5.5}, 0.5, {0, 0, 0, 0}},
        {"small drift stays until it passes the tolerance", {5, 5, 5, 5, 5}, {5, 5.1, 5, 5.1, 5.1},
         0, {0, 0, 0, 0, 0}},
        {"drift past the tolerance is taken back", {5, 5, 5, 5, 5, 5}, {5, 5, 5.2, 5.2, 5, 5}, 0,
         {0, 0, 0, -40, 0, 0}},
        {"a wide gap gets its own number", {5, 2.5, 5, 5}, {5, 12.5, 5, 5}, 0, {0, -1000, 0, 0}},
        {"the last advance moves nothing", {5, 5}, {5, 50}, 0, {0, 0}},
        {"characters beyond the advances keep their width", {5, 5, 5}, {8}, 3, {0, 0, 0}},
        {"a single character", {5}, {9}, 0, {0}},
    };
    // In "drift past the tolerance", the third character's extra 0.2 stays, the fourth brings the
    // drift to 0.4, past 0.3, so its number -40 takes back 0.4 points at size 10. In "a wide gap",
    // the 10 points between width 2.5 and advance 12.5 become -1000.
    for (const Case& c : cases) {
        const TextAdvanceFit fit = FitTextAdvances(c.widths, c.advances, 10, 0.3);
        EXPECT_DOUBLE_EQ(fit.Spacing, c.spacing) << c.name;
        EXPECT_EQ(fit.Numbers, c.numbers) << c.name;
    }
}

TEST(TextAdvanceFitTest, EveryCharacterStaysWithinTheToleranceOfItsRecordedPlace) {
    // Widths of a font a little too small for the advances, which are whole
    // device units of 0.75 points: the realistic case.
    std::vector<double> widths, advances;
    const double size = 13;
    // Widths run from 300 to 899 thousandths of the size, and each advance is its width scaled by
    // 13.5/13 and rounded to a multiple of 0.75.
    for (int i = 0; i < 80; ++i) {
        const double width = (300 + (i * 137) % 600) * size / 1000;
        widths.push_back(width);
        advances.push_back(std::round(width * 13.5 / 13 / 0.75) * 0.75);
    }
    const double tolerance = 0.325;
    const TextAdvanceFit fit = FitTextAdvances(widths, advances, size, tolerance);
    const std::vector<double> starts = WrittenStarts(widths, fit, size);
    double recorded = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        // recorded is the sum of the advances before character i; the 1e-9 allows for rounding in
        // the sums.
        EXPECT_LE(std::abs(starts[i] - recorded), tolerance + 1e-9) << "character " << i;
        recorded += advances[i];
    }
    // Only the non-zero numbers count; the fit still holds one number per character.
    const auto numbers = std::count_if(fit.Numbers.begin(), fit.Numbers.end(), [](double n) { return n != 0; });
    EXPECT_LT(numbers, 40) << "fewer numbers than every second character";
    for (double number : fit.Numbers) EXPECT_EQ(number, std::round(number)) << "whole numbers";
}

TEST(TextAdvanceFitTest, SpacingIsWrittenWithFourDecimalsAndCountedSo) {
    // The common extra 0.123456 is written as 0.1235; the drift from that rounding, 0.000044 per
    // character, stays far under the tolerance, so no numbers appear.
    const TextAdvanceFit fit = FitTextAdvances({5, 5, 5}, {5.123456, 5.123456, 5.123456}, 10, 0.3);
    EXPECT_DOUBLE_EQ(fit.Spacing, 0.1235);
    EXPECT_EQ(fit.Numbers, (std::vector<double>{0, 0, 0}));
    // Empty input gives no numbers, and a size of zero gives only zeros, one per width, though
    // each advance exceeds its width by 4.
    EXPECT_TRUE(FitTextAdvances({}, {}, 10, 0.3).Numbers.empty());
    EXPECT_EQ(FitTextAdvances({5, 5}, {9, 9}, 0, 0.3).Numbers, (std::vector<double>{0, 0})) << "no size, no numbers";
}

}  // namespace
}  // namespace slidemint
