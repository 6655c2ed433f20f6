// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/serve/service_metrics.hpp"

namespace slidemint {

namespace {

// The labels are indexed by the enumerator's value, so their order must match RequestOutcome.
constexpr const char* kOutcomeLabels[kRequestOutcomeCount] = {
    "converted", "bad_request", "unauthorized", "too_large",     "not_presentation",
    "queue_full", "deadline_exceeded", "shutting_down", "failed", "upload_timeout",
};

// Each gauge is a HELP line, a TYPE line and one sample, as the Prometheus text format lays it
// out.
std::string Gauge(const std::string& name, const std::string& help, double value) {
    return "# HELP " + name + " " + help + "\n# TYPE " + name + " gauge\n" + name + " " + MetricNumber(value) + "\n";
}

}  // namespace

// There is no range check: outcome must be one of the declared enumerators.
const char* OutcomeLabel(RequestOutcome outcome) { return kOutcomeLabels[static_cast<std::size_t>(outcome)]; }

// These are the bucket upper bounds in seconds, in ascending order: whole conversions from half a
// second to ten minutes, slides from 50 ms to 30 s.
ServiceMetrics::ServiceMetrics()
    : conversionSeconds_({0.5, 1, 2, 5, 10, 20, 30, 60, 120, 300, 600}),
      slideSeconds_({0.05, 0.1, 0.25, 0.5, 1, 2, 5, 10, 30}) {}

void ServiceMetrics::CountRequest(RequestOutcome outcome) {
    const std::lock_guard lock(mutex_);
    ++requests_[static_cast<std::size_t>(outcome)];
}

void ServiceMetrics::ObserveConversion(double seconds, int slides) {
    const std::lock_guard lock(mutex_);
    conversionSeconds_.Observe(seconds);
    // A conversion with no slides adds nothing per slide. For example, 12 s with 4 slides gives
    // the mean 3 s, passed with a count of 4.
    if (slides > 0) slideSeconds_.Observe(seconds / slides, static_cast<std::uint64_t>(slides));
}

std::string ServiceMetrics::Exposition(const ServiceState& state) const {
    // One lock over the whole text keeps the counters and histograms consistent with each other.
    // state is supplied by the caller and is not guarded by this mutex.
    const std::lock_guard lock(mutex_);
    std::string out =
        "# HELP slidemint_requests_total Conversion requests answered, by outcome.\n"
        "# TYPE slidemint_requests_total counter\n";
    // Every outcome is written, zeros included, so each series exists from the start.
    for (std::size_t i = 0; i < kRequestOutcomeCount; ++i) {
        out += std::string("slidemint_requests_total{outcome=\"") + kOutcomeLabels[i] + "\"} " +
               std::to_string(requests_[i]) + "\n";
    }
    out += Gauge("slidemint_queue_length", "Requests waiting for an office process.", state.queued);
    out += Gauge("slidemint_queue_capacity", "Requests that may wait for an office process.", state.queueCap);
    out += Gauge("slidemint_conversions_running", "Conversions running now.", state.busy);
    out += Gauge("slidemint_offices_alive", "Office processes running now.", state.officesAlive);
    // The restart and death totals are written by hand rather than through Gauge, because their
    // TYPE is counter.
    out += "# HELP slidemint_office_restarts_total Office processes started again.\n"
           "# TYPE slidemint_office_restarts_total counter\n"
           "slidemint_office_restarts_total " + std::to_string(state.officeRestarts) + "\n";
    out += "# HELP slidemint_office_deaths_total Office processes found dead, idle or converting.\n"
           "# TYPE slidemint_office_deaths_total counter\n"
           "slidemint_office_deaths_total " + std::to_string(state.officeDeaths) + "\n";
    out += Gauge("slidemint_offices_starting", "Office processes starting to replace others.", state.officesStarting);
    out += conversionSeconds_.Exposition("slidemint_conversion_seconds",
                                         "Time of each conversion, queue wait excluded.");
    out += slideSeconds_.Exposition("slidemint_slide_seconds", "Conversion time per slide.");
    return out;
}

}  // namespace slidemint
