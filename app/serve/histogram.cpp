// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/serve/histogram.hpp"

#include <algorithm>
#include <cstdio>

namespace slidemint {

// bucketCounts_ is declared after upperBounds_, so it is sized from the moved-in bounds. The
// counts are all zero, so sorting afterwards leaves them aligned.
Histogram::Histogram(std::vector<double> upperBounds)
    : upperBounds_(std::move(upperBounds)), bucketCounts_(upperBounds_.size(), 0) {
    std::sort(upperBounds_.begin(), upperBounds_.end());
}

void Histogram::Observe(double value, std::uint64_t times) {
    // lower_bound finds the first bound not below the value, so a value equal to a bound counts in
    // that bound's bucket. With bounds {0.5, 1, 5}, 1 goes to index 1, while 7 goes to no bucket
    // and shows only in count, sum and "+Inf".
    const auto bound = std::lower_bound(upperBounds_.begin(), upperBounds_.end(), value);
    if (bound != upperBounds_.end()) bucketCounts_[static_cast<std::size_t>(bound - upperBounds_.begin())] += times;
    count_ += times;
    sum_ += value * static_cast<double>(times);
}

std::string Histogram::Exposition(const std::string& name, const std::string& help) const {
    std::string out = "# HELP " + name + " " + help + "\n# TYPE " + name + " histogram\n";
    std::uint64_t cumulative = 0;
    for (std::size_t i = 0; i < upperBounds_.size(); ++i) {
        // The stored per-bound counts are summed here, since Prometheus' le buckets are
        // cumulative.
        cumulative += bucketCounts_[i];
        out += name + "_bucket{le=\"" + MetricNumber(upperBounds_[i]) + "\"} " + std::to_string(cumulative) + "\n";
    }
    out += name + "_bucket{le=\"+Inf\"} " + std::to_string(count_) + "\n";
    out += name + "_sum " + MetricNumber(sum_) + "\n";
    out += name + "_count " + std::to_string(count_) + "\n";
    return out;
}

std::string MetricNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

}  // namespace slidemint
