// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/serve/office_pool_service.hpp"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <optional>
#include <utility>

#include "app/conversion/conversion_job.hpp"
#include "app/conversion/export_run.hpp"
#include "app/conversion/serialized_observer.hpp"
#include "app/renderer/presentation_renderer.hpp"
#include "app/serve/client_texts.hpp"
#include "app/serve/request_folder.hpp"
#include "pdf/pdf_engine.hpp"
#include "platform/system_environment.hpp"

namespace slidemint {

namespace {

using Clock = std::chrono::steady_clock;

// How often a request past its deadline ends its office again until its job
// has returned.
constexpr auto kAbortRepeat = std::chrono::milliseconds(200);

double SecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// A job's reports have no one to go to; the answer carries the outcome.
class QuietObserver : public ConversionObserver {
public:
    void ShowStatus(const std::string& /*text*/) override {}
    void ShowWarning(const std::string& /*text*/) override {}
};

std::string LimitText(std::chrono::milliseconds limit) {
    const auto ms = limit.count();
    if (ms % 1000 == 0) return std::to_string(ms / 1000) + " s";
    return std::to_string(ms) + " ms";
}

ServiceResult Refusal(ServiceOutcome outcome, std::string error) {
    ServiceResult result;
    result.outcome = outcome;
    result.error = std::move(error);
    return result;
}

}  // namespace

struct OfficePoolService::Pending {
    Pending(const ServiceRequest& request, std::string extension, Clock::time_point arrival,
            std::chrono::milliseconds timeout)
        : request(request), extension(std::move(extension)), arrival(arrival), deadline(arrival + timeout) {}

    const ServiceRequest& request;  // Convert waits for the answer, so it outlives the work
    std::string extension;
    Clock::time_point arrival;
    Clock::time_point deadline;
    // Guarded by the service's mutex:
    bool taken = false;           // a worker has it
    Worker* inOffice = nullptr;   // the worker whose office converts it now
    bool done = false;
    ServiceResult result;
};

struct OfficePoolService::Worker {
    explicit Worker(const RendererFactory& factory) : office(std::make_unique<OfficeApplication>(factory)) {}

    // Replaced by the worker's thread between requests, under the service's
    // mutex; read under it by the others.
    std::unique_ptr<OfficeApplication> office;
    // The worker's thread only:
    int conversions = 0;    // since its office started
    int renewalPoint = 0;   // conversions after which the office is renewed; 0: never
    bool officeUp = false;  // its office started and has not ended since
    std::optional<Clock::time_point> dueSince;  // when it reached its renewal point
    Clock::time_point retryStartAt{};  // a failed start is tried again then
    // Guarded by the service's mutex:
    bool aborted = false;          // its office was ended for a deadline
    bool successorWanted = false;  // asked of the renewal thread
    bool successorFailed = false;  // the renewal thread could not start one
    std::unique_ptr<OfficeApplication> successor;  // started, waiting to take over
    std::thread thread;
};

namespace {

// A successor is asked for this many conversions before the renewal point,
// so that it has started by the time the office it replaces is due.
int RenewalLead(int renewalPoint) { return std::max(1, renewalPoint / 4); }

}  // namespace

OfficePoolService::OfficePoolService(OfficePoolSettings settings)
    : settings_(std::move(settings)), random_(std::random_device{}()) {
    settings_.offices = std::max(1, settings_.offices);
    settings_.queueCap = std::max(0, settings_.queueCap);
    if (!settings_.factory) settings_.factory = DefaultRendererFactory(settings_.callTimeout, settings_.startTimeout);
    for (int k = 0; k < settings_.offices; ++k) workers_.push_back(std::make_unique<Worker>(settings_.factory));
    for (auto& worker : workers_) worker->thread = std::thread([this, &worker = *worker] { RunWorker(worker); });
    renewals_ = std::thread([this] { RunRenewals(); });
}

OfficePoolService::~OfficePoolService() { Shutdown(); }

ServiceResult OfficePoolService::Convert(const ServiceRequest& request) {
    const auto arrival = request.arrival.value_or(Clock::now());
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return Refusal(ServiceOutcome::ShuttingDown, "the service is shutting down");
    }
    std::string extension = PresentationExtensionOf(request.fileName);
    if (extension.empty()) return Refusal(ServiceOutcome::NotPresentation, NotPresentationNameText());

    auto pending = std::make_shared<Pending>(request, std::move(extension), arrival, settings_.requestTimeout);
    std::unique_lock lock(mutex_);
    if (stopping_) return Refusal(ServiceOutcome::ShuttingDown, "the service is shutting down");
    if (Clock::now() >= pending->deadline) {
        return Refusal(ServiceOutcome::DeadlineExceeded,
                       "the upload took the whole request deadline of " + LimitText(settings_.requestTimeout));
    }
    if (!TakesMore()) {
        return Refusal(ServiceOutcome::QueueFull,
                       "the queue is full (" + std::to_string(settings_.queueCap) + " requests waiting)");
    }
    queue_.push_back(pending);
    workArrived_.notify_all();
    if (requestDone_.wait_until(lock, pending->deadline, [&] { return pending->done; })) return pending->result;

    if (!pending->taken) {
        if (auto at = std::find(queue_.begin(), queue_.end(), pending); at != queue_.end()) queue_.erase(at);
        ServiceResult result = Refusal(ServiceOutcome::DeadlineExceeded,
                                       "no office was free within the request deadline of " +
                                           LimitText(settings_.requestTimeout));
        result.queueSeconds = SecondsBetween(arrival, Clock::now());
        return result;
    }
    // A call blocked in a hanging office returns once its process has ended.
    // Ended again while the job goes on: an office it starts meanwhile
    // serves a request that is over.
    do {
        if (pending->inOffice) {
            pending->inOffice->aborted = true;
            pending->inOffice->office->Abort();
        }
    } while (!requestDone_.wait_for(lock, kAbortRepeat, [&] { return pending->done; }));
    return pending->result;
}

bool OfficePoolService::TakesMore() const {
    // Requests that idle workers are about to take do not wait.
    return static_cast<int>(queue_.size()) < settings_.queueCap + idle_;
}

ServiceState OfficePoolService::State() const {
    ServiceState state;
    std::lock_guard lock(mutex_);
    state.queued = static_cast<int>(queue_.size());
    state.busy = busy_;
    state.stopping = stopping_;
    state.queueCap = settings_.queueCap;
    for (const auto& worker : workers_) {
        state.officesAlive += worker->office->RunningProcesses();
        if (worker->successor) ++state.officesStarting;
    }
    if (renewing_) ++state.officesStarting;
    state.officeRestarts = officeRestarts_.load();
    state.officeDeaths = officeDeaths_.load();
    return state;
}

bool OfficePoolService::Ready() const {
    std::lock_guard lock(mutex_);
    if (stopping_ || !TakesMore()) return false;
    return std::any_of(workers_.begin(), workers_.end(),
                       [](const auto& worker) { return worker->office->RunningProcesses() > 0; });
}

void OfficePoolService::Shutdown() {
    std::call_once(shutdownOnce_, [this] {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            if (renewing_) renewing_->Abort();
        }
        workArrived_.notify_all();
        renewalWanted_.notify_all();
        renewals_.join();
        for (auto& worker : workers_) worker->thread.join();
    });
}

int OfficePoolService::DrawRenewalPoint() {
    const int after = settings_.restartAfter;
    if (after <= 0) return 0;
    std::lock_guard lock(randomMutex_);
    return after - std::uniform_int_distribution<int>(0, after / 4)(random_);
}

void OfficePoolService::RunWorker(Worker& worker) {
    worker.renewalPoint = DrawRenewalPoint();
    StartOffice(worker);
    std::unique_lock lock(mutex_);
    for (;;) {
        if (LookAfterOffice(worker, lock)) continue;
        // At its renewal point the worker waits a moment for its successor,
        // then goes on converting until the successor has started. A
        // stopping service finishes its queue with the offices it has.
        const auto now = Clock::now();
        bool due = false;
        auto wait = settings_.watchInterval;
        if (!stopping_ && worker.renewalPoint > 0 && worker.conversions >= worker.renewalPoint) {
            if (!worker.dueSince) worker.dueSince = now;
            const auto patienceEnd = *worker.dueSince + settings_.successorPatience;
            due = now < patienceEnd;
            if (due) wait = std::min(wait, std::chrono::duration_cast<std::chrono::milliseconds>(patienceEnd - now) +
                                               std::chrono::milliseconds(1));
        }
        if (!due) ++idle_;
        const bool woke = workArrived_.wait_for(lock, wait, [&] {
            return stopping_ || (due ? worker.successor || worker.successorFailed : !queue_.empty());
        });
        if (!due) --idle_;
        if (stopping_ && queue_.empty()) break;  // every request is answered
        if (!woke || due || queue_.empty()) continue;

        std::shared_ptr<Pending> pending = queue_.front();
        queue_.pop_front();
        pending->taken = true;
        ++busy_;
        lock.unlock();

        const bool wasRunning = worker.office->RunningProcesses() > 0;
        ServiceResult result = ConvertTaken(worker, *pending);

        lock.lock();
        pending->result = std::move(result);
        pending->done = true;
        --busy_;
        const bool aborted = std::exchange(worker.aborted, false);
        requestDone_.notify_all();
        const bool died = wasRunning && worker.office->RunningProcesses() == 0;
        if (!aborted && !died) continue;
        if (died && !aborted) ++officeDeaths_;
        if (worker.successor) {
            TakeSuccessor(worker, lock);
            continue;
        }
        ++officeRestarts_;
        const bool wanted = !stopping_ || !queue_.empty();
        lock.unlock();
        worker.office->Shutdown();
        worker.officeUp = false;
        if (wanted) ReplaceOffice(worker);
        lock.lock();
    }
    std::unique_ptr<OfficeApplication> successor = std::move(worker.successor);
    lock.unlock();
    worker.office->Shutdown();
    if (successor) successor->Shutdown();
}

bool OfficePoolService::LookAfterOffice(Worker& worker, std::unique_lock<std::mutex>& lock) {
    if (stopping_) return false;
    const bool alive = worker.office->RunningProcesses() > 0;
    if (alive) worker.officeUp = true;  // a request's open may have started it
    const bool died = worker.officeUp && !alive;
    const bool due = worker.renewalPoint > 0 && worker.conversions >= worker.renewalPoint;
    if (worker.renewalPoint > 0 && !worker.successor && !worker.successorWanted && !worker.successorFailed &&
        worker.conversions >= worker.renewalPoint - RenewalLead(worker.renewalPoint)) {
        worker.successorWanted = true;
        renewalWanted_.notify_one();
    }
    if (died) ++officeDeaths_;
    if (worker.successor && (due || died)) {
        TakeSuccessor(worker, lock);
        return true;
    }
    if (died || (due && worker.successorFailed)) {
        worker.successorFailed = false;
        ++officeRestarts_;
        lock.unlock();
        worker.office->Shutdown();
        ReplaceOffice(worker);
        lock.lock();
        return true;
    }
    if (!alive && !worker.officeUp && Clock::now() >= worker.retryStartAt) {
        // Its start failed: tried again now and then, so that a pool whose
        // offices could not start recovers without waiting for a request.
        lock.unlock();
        StartOffice(worker);
        lock.lock();
        return true;
    }
    return false;
}

void OfficePoolService::TakeSuccessor(Worker& worker, std::unique_lock<std::mutex>& lock) {
    // The successor takes over at once; the old office ends after.
    std::unique_ptr<OfficeApplication> old = std::exchange(worker.office, std::move(worker.successor));
    ++officeRestarts_;
    lock.unlock();
    old->Shutdown();
    old.reset();
    worker.conversions = 0;
    worker.dueSince.reset();
    worker.renewalPoint = DrawRenewalPoint();
    worker.officeUp = worker.office->RunningProcesses() > 0;
    lock.lock();
}

void OfficePoolService::RunRenewals() {
    std::unique_lock lock(mutex_);
    for (;;) {
        Worker* asking = nullptr;
        renewalWanted_.wait(lock, [&] {
            if (stopping_) return true;
            for (auto& worker : workers_) {
                if (worker->successorWanted) asking = worker.get();
            }
            return asking != nullptr;
        });
        if (stopping_) return;
        auto fresh = std::make_unique<OfficeApplication>(settings_.factory);
        renewing_ = fresh.get();
        lock.unlock();
        bool started = false;
        try {
            fresh->Start().start();
            started = fresh->RunningProcesses() > 0;
        } catch (...) {
            // The worker replaces its office itself when due, and reports why.
        }
        lock.lock();
        renewing_ = nullptr;
        asking->successorWanted = false;
        if (started && !stopping_) {
            asking->successor = std::move(fresh);
        } else {
            asking->successorFailed = true;
        }
        workArrived_.notify_all();
        if (fresh) {
            lock.unlock();
            fresh->Shutdown();
            fresh.reset();
            lock.lock();
        }
    }
}

void OfficePoolService::StartOffice(Worker& worker) {
    try {
        worker.office->Start().start();
        worker.officeUp = worker.office->RunningProcesses() > 0;
    } catch (...) {
        // The next request's open tries again and reports the cause.
        worker.officeUp = false;
    }
    if (!worker.officeUp) worker.retryStartAt = Clock::now() + settings_.startRetryPause;
}

void OfficePoolService::ReplaceOffice(Worker& worker) {
    worker.conversions = 0;
    worker.dueSince.reset();
    worker.renewalPoint = DrawRenewalPoint();
    worker.officeUp = false;
    StartOffice(worker);
}

ServiceResult OfficePoolService::ConvertTaken(Worker& worker, Pending& pending) {
    ServiceResult result;
    const auto start = Clock::now();
    result.queueSeconds = SecondsBetween(pending.arrival, start);
    std::string folderPath;
    std::string input;
    try {
        std::optional<RequestFolder> ownFolder;
        const RequestFolder* folder = pending.request.folder;
        if (folder) {
            folderPath = folder->Path();
            input = folderPath + "input" + pending.extension;
            std::error_code error;
            std::filesystem::rename(folderPath + pending.request.storedFile, input, error);
            if (error) throw ConversionError("cannot store the upload: " + error.message());
        } else {
            folder = &ownFolder.emplace(settings_.workFolder);
            folderPath = folder->Path();
            input = folder->Write("input" + pending.extension, pending.request.content);
        }
        RunJob(worker, pending, *folder, input, result);
    } catch (const std::exception& error) {
        result.outcome = FailureOutcome(error);
        result.error = ClientText(FailureCause(error), folderPath, input);
    } catch (...) {
        result.outcome = ServiceOutcome::Failed;
        result.error = "unknown error";
    }
    // The folder is gone by now, whatever happened in it.
    if (result.outcome != ServiceOutcome::Converted && Clock::now() >= pending.deadline) {
        result.outcome = ServiceOutcome::DeadlineExceeded;
        result.error = "not converted within the request deadline of " + LimitText(settings_.requestTimeout);
    }
    result.seconds = SecondsBetween(start, Clock::now());
    return result;
}

void OfficePoolService::RunJob(Worker& worker, Pending& pending, const RequestFolder& folder,
                               const std::string& input, ServiceResult& result) {
    QuietObserver quiet;
    MessageRecorder messages(quiet);
    // The request's own system environment, a copy of the process's: the
    // engine's dates, screen and code page come from it, and nothing another
    // request's engine does reaches this one.
    SystemEnvironment system(SystemEnvironment::current());
    TvePDFEngine engine;
    engine.SetEnvironment(system);
    JobEnvironment environment = JobEnvironment::System();
    environment.localTime = [&system] { return system.now().toTm(); };
    environment.tempFolder = folder.Path();  // the job's slide folder goes inside the request's
    environment.openDocument = nullptr;
    ConversionJob job(*worker.office, engine, messages, environment);
    job.Options = pending.request.options;
    job.Options.openAfterConversion = false;
    job.KeepPartial = false;
    const auto deadline = pending.deadline;
    job.Interrupted = [deadline] { return Clock::now() >= deadline; };
    {
        std::lock_guard lock(mutex_);
        // Past its deadline Convert no longer aborts the office for it.
        if (Clock::now() >= deadline) return;
        pending.inOffice = &worker;
    }
    struct LeaveOffice {
        std::mutex& mutex;
        Pending& pending;
        ~LeaveOffice() {
            std::lock_guard lock(mutex);
            pending.inOffice = nullptr;
        }
    } leave{mutex_, pending};
    ++worker.conversions;
    if (job.ConvertPresentation(input, folder.Path() + "output.pdf") == ConversionOutcome::ApplicationUnavailable) {
        // kCannotOpenApplication, and the cause on the second line.
        const std::string& message = messages.LastMessage();
        const std::size_t lineEnd = message.find('\n');
        result.error = ClientText(lineEnd == std::string::npos ? message : message.substr(lineEnd + 1),
                                  folder.Path(), input);
        return;
    }
    result.pdf = folder.Read("output.pdf");
    result.slides = job.SlideCount();
    result.outcome = ServiceOutcome::Converted;
}

}  // namespace slidemint
