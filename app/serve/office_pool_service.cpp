#include "app/serve/office_pool_service.hpp"

#include <algorithm>
#include <exception>
#include <utility>

#include "app/conversion/conversion_job.hpp"
#include "app/conversion/export_run.hpp"
#include "app/conversion/serialized_observer.hpp"
#include "app/renderer/presentation_renderer.hpp"
#include "app/serve/client_texts.hpp"
#include "app/serve/request_folder.hpp"
#include "pdf/pdf_engine.hpp"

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
    explicit Worker(RendererFactory factory) : office(std::move(factory)) {}

    OfficeApplication office;
    int conversions = 0;   // since its office process started; the worker's thread only
    bool aborted = false;  // its office was ended for a deadline; guarded by the service's mutex
    std::thread thread;
};

OfficePoolService::OfficePoolService(OfficePoolSettings settings) : settings_(std::move(settings)) {
    settings_.offices = std::max(1, settings_.offices);
    settings_.queueCap = std::max(0, settings_.queueCap);
    if (!settings_.factory) settings_.factory = DefaultRendererFactory(settings_.callTimeout, settings_.startTimeout);
    for (int k = 0; k < settings_.offices; ++k) workers_.push_back(std::make_unique<Worker>(settings_.factory));
    for (auto& worker : workers_) worker->thread = std::thread([this, &worker = *worker] { RunWorker(worker); });
}

OfficePoolService::~OfficePoolService() { Shutdown(); }

ServiceResult OfficePoolService::Convert(const ServiceRequest& request) {
    const auto arrival = Clock::now();
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return Refusal(ServiceOutcome::ShuttingDown, "the service is shutting down");
    }
    std::string extension = PresentationExtensionOf(request.fileName);
    if (extension.empty()) return Refusal(ServiceOutcome::NotPresentation, NotPresentationNameText());

    auto pending = std::make_shared<Pending>(request, std::move(extension), arrival, settings_.requestTimeout);
    std::unique_lock lock(mutex_);
    if (stopping_) return Refusal(ServiceOutcome::ShuttingDown, "the service is shutting down");
    if (!TakesMore()) {
        return Refusal(ServiceOutcome::QueueFull,
                       "the queue is full (" + std::to_string(settings_.queueCap) + " requests waiting)");
    }
    queue_.push_back(pending);
    workArrived_.notify_one();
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
            pending->inOffice->office.Abort();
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
    {
        std::lock_guard lock(mutex_);
        state.queued = static_cast<int>(queue_.size());
        state.busy = busy_;
        state.stopping = stopping_;
    }
    state.queueCap = settings_.queueCap;
    for (const auto& worker : workers_) state.officesAlive += worker->office.RunningProcesses();
    state.officeRestarts = officeRestarts_.load();
    return state;
}

bool OfficePoolService::Ready() const {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ || !TakesMore()) return false;
    }
    return std::any_of(workers_.begin(), workers_.end(),
                       [](const auto& worker) { return worker->office.RunningProcesses() > 0; });
}

void OfficePoolService::Shutdown() {
    std::call_once(shutdownOnce_, [this] {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        workArrived_.notify_all();
        for (auto& worker : workers_) worker->thread.join();
    });
}

void OfficePoolService::RunWorker(Worker& worker) {
    StartOffice(worker);
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        workArrived_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        --idle_;
        if (queue_.empty()) break;  // stopping, and every request is answered
        std::shared_ptr<Pending> pending = queue_.front();
        queue_.pop_front();
        pending->taken = true;
        ++busy_;
        lock.unlock();

        const bool wasRunning = worker.office.RunningProcesses() > 0;
        ServiceResult result = ConvertTaken(worker, *pending);

        lock.lock();
        pending->result = std::move(result);
        pending->done = true;
        --busy_;
        const bool aborted = std::exchange(worker.aborted, false);
        requestDone_.notify_all();
        lock.unlock();
        ReplaceOfficeWhenDue(worker, aborted, wasRunning);
        lock.lock();
    }
    lock.unlock();
    worker.office.Shutdown();
}

void OfficePoolService::StartOffice(Worker& worker) {
    try {
        worker.office.Start().start();
    } catch (...) {
        // The next request's open tries again and reports the cause.
    }
}

void OfficePoolService::ReplaceOfficeWhenDue(Worker& worker, bool aborted, bool wasRunning) {
    const bool died = wasRunning && worker.office.RunningProcesses() == 0;
    const bool due = settings_.restartAfter > 0 && worker.conversions >= settings_.restartAfter;
    if (!aborted && !died && !due) return;
    worker.office.Shutdown();
    worker.conversions = 0;
    ++officeRestarts_;
    bool wanted = false;
    {
        std::lock_guard lock(mutex_);
        wanted = !stopping_ || !queue_.empty();
    }
    if (wanted) StartOffice(worker);
}

ServiceResult OfficePoolService::ConvertTaken(Worker& worker, Pending& pending) {
    ServiceResult result;
    const auto start = Clock::now();
    result.queueSeconds = SecondsBetween(pending.arrival, start);
    std::string folderPath;
    std::string input;
    try {
        RequestFolder folder(settings_.workFolder);
        folderPath = folder.Path();
        input = folder.Write("input" + pending.extension, pending.request.content);
        RunJob(worker, pending, folder, input, result);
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
    TvePDFEngine engine;
    JobEnvironment environment = JobEnvironment::System();
    environment.tempFolder = folder.Path();  // the job's slide folder goes inside the request's
    environment.openDocument = nullptr;
    ConversionJob job(worker.office, engine, messages, environment);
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
