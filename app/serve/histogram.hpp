// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace slidemint {

// A Prometheus histogram with fixed bucket bounds: how many observations
// fell at or below each bound, their count and their sum. Not locked: its
// owner serializes the calls.
class Histogram {
public:
    explicit Histogram(std::vector<double> upperBounds);

    // Adds `times` observations of the same value.
    void Observe(double value, std::uint64_t times = 1);

    // The HELP, TYPE, _bucket (with "+Inf"), _sum and _count lines.
    std::string Exposition(const std::string& name, const std::string& help) const;

private:
    std::vector<double> upperBounds_;
    std::vector<std::uint64_t> bucketCounts_;  // per bound, not cumulative
    std::uint64_t count_ = 0;
    double sum_ = 0;
};

// A number as Prometheus' text format writes it: "0.25", "3", "1e+06".
std::string MetricNumber(double value);

}  // namespace slidemint
