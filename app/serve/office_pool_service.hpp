// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/conversion/office_application.hpp"
#include "app/serve/conversion_service.hpp"

namespace slidemint {

class RequestFolder;

struct OfficePoolSettings {
    int offices = 1;       // office processes, each converting one document at a time
    // Requests that may wait for an office. Running ones do not count, nor
    // one that an idle office takes at once: 0 refuses whenever every
    // office is busy.
    int queueCap = 16;
    std::chrono::milliseconds requestTimeout{30000};  // from arrival, queue wait included
    std::chrono::milliseconds callTimeout{60000};     // each office call (default renderer)
    std::chrono::milliseconds startTimeout{120000};   // the office's start (default renderer)
    // Conversions after which an office is replaced (0: never). Each office
    // draws its own number between three quarters of this and this, so that
    // offices that share the load evenly are not replaced together.
    int restartAfter = 10;
    // How often an idle worker looks at its office, to replace one that died.
    std::chrono::milliseconds watchInterval{250};
    // How long a worker at its renewal point waits for its successor before
    // it goes on converting with its office (renewed once the successor has
    // started): an office is never left without work for a start.
    std::chrono::milliseconds successorPatience{1000};
    // How long a worker whose office could not be started waits before it
    // tries again.
    std::chrono::milliseconds startRetryPause{5000};
    // Parent of the requests' private folders; empty: the system's temporary folder.
    std::string workFolder;
    // Makes the renderer of each office process; empty: the installed LibreOffice.
    RendererFactory factory;
};

// The conversion service of `slidemint serve`: a pool of office processes,
// each with a worker thread converting one request at a time, fed from a
// bounded first-in first-out queue.
//
// Every request converts in a private folder (mode 0700) under the work
// folder, which is removed with everything in it before the request is
// answered, whatever happened. Only the extension of the client's file name
// is used, and only when it is a presentation format; its folder and name
// never reach the disk or an error text.
//
// The request deadline counts from arrival. A request still waiting at its
// deadline is answered DeadlineExceeded without converting; a running one is
// interrupted and its office process is ended at once, so that a call blocked
// in a hanging office returns; the worker then replaces the process. Convert
// returns shortly after the deadline: once the ended office call has returned
// and the request's folder is gone.
//
// An office process is renewed after about restartAfter conversions without
// a stall: a helper thread starts its successor while it still converts, one
// office at a time, and the worker swaps the two between requests; an
// office whose successor is late goes on converting meanwhile. An office
// that died, idle or busy, or was ended for a deadline, is replaced by its
// worker at once (an idle worker looks at its office every watchInterval),
// so that Ready reflects offices that take work. Shutdown lets the requests
// already queued or running be answered, then ends the offices.
//
// Outcomes: NotPresentation for a file name without a presentation
// extension (no office sees it) and for a file the office cannot open as a
// presentation; DeadlineExceeded for a request not converted by its deadline;
// QueueFull and ShuttingDown at once; Failed for anything else. Error texts
// are one line and name neither the client's file nor the request folder.
class OfficePoolService : public ConversionService {
public:
    // Starts the worker threads; each starts its office process at once.
    explicit OfficePoolService(OfficePoolSettings settings);
    ~OfficePoolService() override;
    OfficePoolService(const OfficePoolService&) = delete;
    OfficePoolService& operator=(const OfficePoolService&) = delete;

    ServiceResult Convert(const ServiceRequest& request) override;
    ServiceState State() const override;
    bool Ready() const override;
    void Shutdown() override;

    const OfficePoolSettings& Settings() const { return settings_; }

private:
    using Clock = std::chrono::steady_clock;
    struct Pending;
    struct Worker;

    // True while a new request may wait; under mutex_.
    bool TakesMore() const;
    void RunWorker(Worker& worker);
    // Renews the worker's office, replaces one that died or starts one that
    // failed to start, as due; under mutex_, which it may let go meanwhile.
    // True when it did something (the state may have changed).
    bool LookAfterOffice(Worker& worker, std::unique_lock<std::mutex>& lock);
    // Puts the worker's successor in its office's place and ends the office;
    // under mutex_, which it lets go meanwhile.
    void TakeSuccessor(Worker& worker, std::unique_lock<std::mutex>& lock);
    // Starts the successors that workers asked for, one at a time.
    void RunRenewals();
    // Converts a request the worker has taken in a folder of its own; never
    // raises.
    ServiceResult ConvertTaken(Worker& worker, Pending& pending);
    void RunJob(Worker& worker, Pending& pending, const RequestFolder& folder, const std::string& input,
                ServiceResult& result);
    // Ends the worker's office and starts a new one (its successor when one
    // is ready); on the worker's thread, without mutex_.
    void ReplaceOffice(Worker& worker);
    void StartOffice(Worker& worker);
    int DrawRenewalPoint();

    OfficePoolSettings settings_;
    mutable std::mutex mutex_;
    std::condition_variable workArrived_;   // workers wait for requests
    std::condition_variable requestDone_;   // Convert waits for its answer
    std::condition_variable renewalWanted_; // the renewal thread waits for work
    std::deque<std::shared_ptr<Pending>> queue_;
    bool stopping_ = false;
    int busy_ = 0;  // workers converting a request
    int idle_ = 0;  // workers waiting for one
    std::atomic<std::uint64_t> officeRestarts_{0};
    std::atomic<std::uint64_t> officeDeaths_{0};
    std::vector<std::unique_ptr<Worker>> workers_;
    OfficeApplication* renewing_ = nullptr;  // the successor starting now; under mutex_
    std::mutex randomMutex_;
    std::minstd_rand random_;
    std::thread renewals_;
    std::once_flag shutdownOnce_;
};

}  // namespace slidemint
