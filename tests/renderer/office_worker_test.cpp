// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "app/renderer/office_worker.hpp"

namespace slidemint {
namespace {

using namespace std::chrono_literals;

// run returns true when the task finishes in time. An exception from the task passes out of run,
// and in neither case does the expiry action run.
TEST(OfficeWorker, ReturnsInTimeResultsAndErrorsOfItsTasks) {
    OfficeWorker worker;
    bool expired = false;
    int value = 0;
    EXPECT_TRUE(worker.run([&] { value = 42; }, 5s, [&] { expired = true; }));
    EXPECT_EQ(value, 42);
    EXPECT_THROW(worker.run([] { throw std::logic_error("boom"); }, 5s, [&] { expired = true; }), std::logic_error);
    EXPECT_FALSE(expired);
}

TEST(OfficeWorker, OverrunCallsTheExpiryActionAndWaitsForTheTask) {
    OfficeWorker worker;
    std::atomic<bool> released{false};
    bool taskReturned = false;
    auto blockedCall = [&] {
        while (!released) std::this_thread::sleep_for(1ms);
        taskReturned = true;
        throw std::runtime_error("connection lost");  // as a call cut off by the kill
    };
    // After 10 ms the expiry action frees the looping task, run waits for it, and run returns
    // false instead of passing on the task's error.
    EXPECT_FALSE(worker.run(blockedCall, 10ms, [&] { released = true; }));
    EXPECT_TRUE(taskReturned) << "run returns only after the task came back";

    int next = 0;
    // The worker takes new tasks after an overrun.
    EXPECT_TRUE(worker.run([&] { next = 1; }, 5s, [] {})) << "the worker serves the next task";
    EXPECT_EQ(next, 1);
}

}  // namespace
}  // namespace slidemint
