// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/watch/owner_queue.hpp"

namespace slidemint {

TOwnerQueue::TOwnerQueue() : state_(std::make_shared<State>()) {}

TPostToOwner TOwnerQueue::Poster() const {
    // The poster holds only a weak reference, so a task posted after the queue is destroyed is
    // dropped.
    return [weak = std::weak_ptr<State>(state_)](std::function<void()> task) {
        const auto state = weak.lock();
        if (!state) return;
        {
            std::lock_guard lock(state->mutex);
            state->tasks.push_back(std::move(task));
        }
        state->posted.notify_one();
    };
}

// Tasks are moved out under the lock and run after it is released, so a task may post again; such
// tasks run on the next call. A wait that times out with nothing posted runs nothing and returns
// 0.
int TOwnerQueue::RunPending(std::chrono::milliseconds wait) {
    std::deque<std::function<void()>> tasks;
    {
        std::unique_lock lock(state_->mutex);
        state_->posted.wait_for(lock, wait, [&] { return !state_->tasks.empty(); });
        tasks.swap(state_->tasks);
    }
    for (auto& task : tasks) task();
    return static_cast<int>(tasks.size());
}

}  // namespace slidemint
