// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "app/serve/conversion_service.hpp"
#include "app/serve/request_folder.hpp"

namespace slidemint {

// A conversion service that answers what the test chose, and can hold every
// Convert until the test lets it go.
class ScriptedService : public ConversionService {
public:
    ServiceResult Convert(const ServiceRequest& request) override {
        std::unique_lock lock(mutex_);
        requests_.push_back(request);
        // An upload stored as it arrived is kept as its bytes: its folder
        // is gone once the request is answered.
        if (request.folder) requests_.back().content = request.folder->Read(request.storedFile);
        requests_.back().folder = nullptr;
        changed_.notify_all();
        changed_.wait(lock, [this] { return !holding_; });
        return answer_;
    }
    ServiceState State() const override {
        const std::lock_guard lock(mutex_);
        return state_;
    }
    bool Ready() const override { return ready_; }
    void Shutdown() override {
        const std::lock_guard lock(mutex_);
        ++shutdowns_;
    }

    void Answer(ServiceResult answer) {
        const std::lock_guard lock(mutex_);
        answer_ = std::move(answer);
    }
    void SetState(ServiceState state) {
        const std::lock_guard lock(mutex_);
        state_ = state;
    }
    void SetReady(bool ready) { ready_ = ready; }
    void Hold() {
        const std::lock_guard lock(mutex_);
        holding_ = true;
    }
    void Release() {
        const std::lock_guard lock(mutex_);
        holding_ = false;
        changed_.notify_all();
    }
    void WaitForRequests(std::size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return requests_.size() >= count; });
    }
    std::vector<ServiceRequest> Requests() const {
        const std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<ServiceRequest> requests_;
    ServiceResult answer_{ServiceOutcome::Converted, "%PDF-1.4 scripted\n", "", 3, 1.5, 0};
    ServiceState state_;
    std::atomic<bool> ready_{true};
    bool holding_ = false;
    int shutdowns_ = 0;
};

}  // namespace slidemint
