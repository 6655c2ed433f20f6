// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <httplib.h>

namespace slidemint {

// The server's connection workers: a fixed number of threads and a bounded
// line of accepted connections waiting for one. The server's accept loop
// hands each accepted connection to enqueue; when the line is full, enqueue
// waits, so the loop accepts no more and further clients wait in the
// listening socket's backlog instead of piling up as open sockets here.
// onIdle is called by the accept loop whenever no client came for a while.
class BoundedTaskQueue : public httplib::TaskQueue {
public:
    BoundedTaskQueue(std::size_t workers, std::size_t maxWaiting, std::function<void()> onIdle);
    ~BoundedTaskQueue() override;

    void enqueue(std::function<void()> task) override;
    // As enqueue, but refuses (false) rather than waits when the line is full.
    bool TryEnqueue(std::function<void()>& task);
    // Runs the connections still waiting, then ends the workers.
    void shutdown() override;
    void on_idle() override;

private:
    void Work();

    std::size_t maxWaiting_;
    std::function<void()> onIdle_;
    std::mutex mutex_;
    std::condition_variable taskArrived_;
    std::condition_variable roomFreed_;
    std::deque<std::function<void()>> waiting_;
    bool shuttingDown_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace slidemint
