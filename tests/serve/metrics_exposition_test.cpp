// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "app/serve/service_metrics.hpp"

namespace slidemint {
namespace {

// Every line is a HELP or TYPE comment or a sample: a name, labels in
// braces with quoted values, and a number.
void ExpectValidExposition(const std::string& text) {
    // A HELP line needs a metric name and some text. A TYPE line needs a name and one of three
    // types.
    static const std::regex comment(R"(# (HELP [a-z_]+ .+|TYPE [a-z_]+ (counter|gauge|histogram)))");
    // A sample is a name, then optional braced labels whose quoted values hold no quote, backslash
    // or newline, then a space and a number, +Inf or NaN.
    static const std::regex sample(
        R"([a-zA-Z_:][a-zA-Z0-9_:]*(\{[a-zA-Z_][a-zA-Z0-9_]*="[^"\\\n]*"(,[a-zA-Z_][a-zA-Z0-9_]*="[^"\\\n]*")*\})? (-?[0-9.e+-]+|\+Inf|NaN))");
    ASSERT_FALSE(text.empty());
    // The last line must end in a newline; getline would not show its absence.
    ASSERT_EQ(text.back(), '\n');
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        EXPECT_TRUE(std::regex_match(line, comment) || std::regex_match(line, sample)) << line;
    }
}

// The match must start a line, so the series is never found as the tail of another name or on the
// first line. The "(missing)" text shows up in the failure message.
std::string ValueOf(const std::string& text, const std::string& series) {
    const std::size_t at = text.find("\n" + series + " ");
    if (at == std::string::npos) return "(missing)";
    // The + 2 skips the leading newline and the space after the series.
    const std::size_t start = at + series.size() + 2;
    return text.substr(start, text.find('\n', start) - start);
}

TEST(ServiceMetrics, CountsOutcomesAndReadsTheServiceState) {
    ServiceMetrics metrics;
    metrics.CountRequest(RequestOutcome::Converted);
    metrics.CountRequest(RequestOutcome::Converted);
    metrics.CountRequest(RequestOutcome::QueueFull);
    ServiceState state;
    state.queued = 3;
    state.queueCap = 8;
    state.busy = 2;
    state.officesAlive = 2;
    state.officeRestarts = 5;
    // The gauges copy the state as given: queued 3, capacity 8, busy 2, offices 2, restarts 5.
    const std::string text = metrics.Exposition(state);
    ExpectValidExposition(text);
    EXPECT_EQ(ValueOf(text, "slidemint_requests_total{outcome=\"converted\"}"), "2");
    EXPECT_EQ(ValueOf(text, "slidemint_requests_total{outcome=\"queue_full\"}"), "1");
    // An outcome never counted still appears, with value 0.
    EXPECT_EQ(ValueOf(text, "slidemint_requests_total{outcome=\"bad_request\"}"), "0");
    EXPECT_EQ(ValueOf(text, "slidemint_queue_length"), "3");
    EXPECT_EQ(ValueOf(text, "slidemint_queue_capacity"), "8");
    EXPECT_EQ(ValueOf(text, "slidemint_conversions_running"), "2");
    EXPECT_EQ(ValueOf(text, "slidemint_offices_alive"), "2");
    EXPECT_EQ(ValueOf(text, "slidemint_office_restarts_total"), "5");
}

TEST(ServiceMetrics, HistogramsAreCumulativeWithCountAndSum) {
    ServiceMetrics metrics;
    // The per-slide time is 0.4 / 2 = 0.2 s, which falls in the le 0.25 bucket twice.
    metrics.ObserveConversion(0.4, 2);   // 0.2 s per slide, twice
    metrics.ObserveConversion(7, 1);     // 7 s for its one slide
    metrics.ObserveConversion(1000, 0);  // past every bound, no slides
    // The state is all default, since only the histograms are checked.
    const std::string text = metrics.Exposition({});
    ExpectValidExposition(text);
    EXPECT_EQ(ValueOf(text, "slidemint_conversion_seconds_bucket{le=\"0.5\"}"), "1");
    EXPECT_EQ(ValueOf(text, "slidemint_conversion_seconds_bucket{le=\"10\"}"), "2");
    // Buckets are cumulative. The 1000 s conversion reaches only +Inf, and the sum is 0.4 + 7 +
    // 1000 = 1007.4.
    EXPECT_EQ(ValueOf(text, "slidemint_conversion_seconds_bucket{le=\"600\"}"), "2");
    EXPECT_EQ(ValueOf(text, "slidemint_conversion_seconds_bucket{le=\"+Inf\"}"), "3");
    EXPECT_EQ(ValueOf(text, "slidemint_conversion_seconds_count"), "3");
    EXPECT_EQ(ValueOf(text, "slidemint_conversion_seconds_sum"), "1007.4");
    EXPECT_EQ(ValueOf(text, "slidemint_slide_seconds_bucket{le=\"0.25\"}"), "2");
    EXPECT_EQ(ValueOf(text, "slidemint_slide_seconds_bucket{le=\"5\"}"), "2");
    // With zero slides, the 1000 s conversion adds no slide observation: the count is 3, not 4.
    EXPECT_EQ(ValueOf(text, "slidemint_slide_seconds_bucket{le=\"10\"}"), "3");
    EXPECT_EQ(ValueOf(text, "slidemint_slide_seconds_count"), "3");
}

}  // namespace
}  // namespace slidemint
