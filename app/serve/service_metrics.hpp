// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <string>

#include "app/serve/conversion_service.hpp"
#include "app/serve/histogram.hpp"

namespace slidemint {

// How a /convert request ended, as the metrics count it.
enum class RequestOutcome {
    Converted,
    BadRequest,        // 400
    Unauthorized,      // 401
    TooLarge,          // 413
    NotPresentation,   // 422
    QueueFull,         // 429
    DeadlineExceeded,  // 503
    ShuttingDown,      // 503
    Failed,            // 500
    UploadTimeout,     // 408: the body stalled or did not arrive within the deadline
};
inline constexpr std::size_t kRequestOutcomeCount = 10;

// The label value of an outcome: "converted", "bad_request", ...
const char* OutcomeLabel(RequestOutcome outcome);

// What the service has done since it started, in the Prometheus text format
// (version 0.0.4). Safe to use from many threads at once.
class ServiceMetrics {
public:
    ServiceMetrics();

    void CountRequest(RequestOutcome outcome);
    // A finished conversion: its time and its slides (each slide is observed
    // with the conversion's mean time per slide).
    void ObserveConversion(double seconds, int slides);

    // Every metric, the gauges read from the service's state.
    std::string Exposition(const ServiceState& state) const;

private:
    mutable std::mutex mutex_;
    std::array<std::uint64_t, kRequestOutcomeCount> requests_{};
    Histogram conversionSeconds_;
    Histogram slideSeconds_;
};

}  // namespace slidemint
