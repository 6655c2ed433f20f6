// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/serve/bounded_task_queue.hpp"

namespace slidemint {

// A worker count or limit of zero becomes one.
BoundedTaskQueue::BoundedTaskQueue(std::size_t workers, std::size_t maxWaiting, std::function<void()> onIdle)
    : maxWaiting_(maxWaiting > 0 ? maxWaiting : 1), onIdle_(std::move(onIdle)) {
    for (std::size_t i = 0; i < (workers > 0 ? workers : 1); ++i) workers_.emplace_back([this] { Work(); });
}

BoundedTaskQueue::~BoundedTaskQueue() { shutdown(); }

void BoundedTaskQueue::enqueue(std::function<void()> task) {
    std::unique_lock lock(mutex_);
    // Blocks while the waiting list is full, so producers slow down to the pace of the workers.
    roomFreed_.wait(lock, [this] { return waiting_.size() < maxWaiting_ || shuttingDown_; });
    waiting_.push_back(std::move(task));
    taskArrived_.notify_one();
}

// The task is moved only on success; on false the caller still holds it and can refuse or retry.
bool BoundedTaskQueue::TryEnqueue(std::function<void()>& task) {
    {
        const std::lock_guard lock(mutex_);
        if (waiting_.size() >= maxWaiting_ || shuttingDown_) return false;
        waiting_.push_back(std::move(task));
    }
    taskArrived_.notify_one();
    return true;
}

// The flag is set under the lock before waking, so no worker or producer can miss it; both
// conditions are woken.
void BoundedTaskQueue::shutdown() {
    {
        const std::lock_guard lock(mutex_);
        shuttingDown_ = true;
    }
    taskArrived_.notify_all();
    roomFreed_.notify_all();
    for (std::thread& worker : workers_) {
        if (worker.joinable()) worker.join();
    }
}

// Does nothing when no callback was given.
void BoundedTaskQueue::on_idle() {
    if (onIdle_) onIdle_();
}

void BoundedTaskQueue::Work() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex_);
            taskArrived_.wait(lock, [this] { return !waiting_.empty() || shuttingDown_; });
            // A worker exits only once shutdown is set and the list is drained, so tasks queued
            // earlier still run before the join returns.
            if (waiting_.empty()) return;
            task = std::move(waiting_.front());
            waiting_.pop_front();
        }
        // Frees one blocked enqueue; the task runs outside the lock so others proceed meanwhile.
        roomFreed_.notify_one();
        task();
    }
}

}  // namespace slidemint
