// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/conversion/export_run.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

#include "app/renderer/presentation_renderer.hpp"
#include "app/renderer/renderer_error.hpp"
#include "app/conversion/pdf_output_file.hpp"
#include "app/conversion/serialized_observer.hpp"
#include "pdf/pdf_engine.hpp"

namespace slidemint {

namespace {

std::string CauseOf(const std::exception& error) {
    // Renderer errors report their cause() instead of what(); any other exception gives its what()
    // text.
    if (const auto* renderer = dynamic_cast<const RendererError*>(&error)) return renderer->cause();
    return error.what();
}

// Throws when folder takes no new file (a system folder, a read-only file
// system), so that a run fails before the office renders a slide and not
// when the first PDF is to be written.
void CheckWritable(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return;
    }
    // No unnamed files on this file system: the permissions tell.
    if ((errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) && ::access(folder.c_str(), W_OK | X_OK) == 0)
        return;
    // errno is from open, or from access when the fallback was tried.
    throw ConversionError("cannot write into the output folder " + folder + ": " + std::strerror(errno));
}

// One line of a message box text: its lines joined by ": ".
std::string OneLine(std::string text) {
    // Each "\n" becomes ": ", so "Error\nfile missing" becomes "Error: file missing"; the search
    // goes on from the replaced spot, which holds no newline.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at))
        text.replace(at, 1, ": ");
    return text;
}

}  // namespace

ExportRun::ExportRun(ExportFileList& list, ExportObserver& observer, RendererFactory factory)
    : list_(list), observer_(observer), factory_(std::move(factory)) {}

// Destroying the run object ends the office processes kept between runs.
ExportRun::~ExportRun() { Shutdown(); }

void ExportRun::Shutdown() {
    for (auto& office : offices_) office->Shutdown();
    // Clearing destroys the offices, so the next ExportAll makes new ones with the current
    // factory.
    offices_.clear();
}

void ExportRun::PrepareExportFolder() {
    if (exportFolder_.empty()) exportFolder_ = DefaultExportFolder();
    // A folder set through SetExportFolder may lack the slash that OutputNames::Claim needs when
    // it appends the base name.
    if (exportFolder_.back() != '/') exportFolder_ += '/';
    std::error_code error;
    // create_directories reports no error when the folder already exists.
    std::filesystem::create_directories(exportFolder_, error);
    if (error) throw ConversionError("cannot make the output folder " + exportFolder_ + ": " + error.message());
    CheckWritable(exportFolder_);
    PdfOutputFile::RemoveStaleWorkingFiles(exportFolder_);
}

int ExportRun::ExportAll() {
    // An empty list returns at once, without making the folder or telling the observer.
    if (!list_.PathAt(0)) return 0;
    PrepareExportFolder();
    busy_ = true;
    // A plain Stop made before the run is reset here; only an earlier Interrupt or StopWithin
    // carries into it.
    stop_ = interrupted_.load() || graceEnds_.load() != 0;
    failures_ = 0;
    lastOutput_.clear();
    SerializedObserver observer(observer_);
    observer.RunStarted();

    // A Jobs value below 1 still gives one worker.
    const int workers = std::max(1, Jobs);
    if (!factory_) factory_ = DefaultRendererFactory(CallTimeout, StartTimeout);
    // Offices kept from earlier runs are reused, and the vector only grows here, so a later run
    // with fewer Jobs uses the first ones.
    while (static_cast<int>(offices_.size()) < workers)
        offices_.push_back(std::make_unique<OfficeApplication>(factory_));
    // A single worker runs on the calling thread, without starting a new one.
    if (workers == 1) {
        RunWorker(*offices_.front(), observer);
    } else {
        std::vector<std::thread> threads;
        for (int k = 0; k < workers; ++k)
            threads.emplace_back([this, k, &observer] { RunWorker(*offices_[static_cast<std::size_t>(k)], observer); });
        for (auto& thread : threads) thread.join();
    }

    // The completion status is shown only when the list ended empty without a stop request and at
    // least one file was written.
    const bool emptied = !list_.PathAt(0) && !stop_;
    busy_ = false;
    observer.RunFinished();
    if (emptied && !lastOutput_.empty()) observer.ShowStatus("Complete Export File " + lastOutput_);
    return failures_;
}

void ExportRun::StopWithin(std::chrono::milliseconds grace) {
    const auto ends = std::chrono::steady_clock::now() + grace;
    // A stored 0 means no grace is running, so the deadline is kept at 1 or more.
    graceEnds_.store(std::max<long long>(1, ends.time_since_epoch().count()));
    stop_.store(true);
}

bool ExportRun::Cut() const {
    if (interrupted_.load()) return true;
    const long long ends = graceEnds_.load();
    // Compares raw steady-clock tick counts, the same unit that StopWithin stored.
    return ends != 0 && std::chrono::steady_clock::now().time_since_epoch().count() >= ends;
}

std::optional<std::pair<std::string, std::string>> ExportRun::ClaimNext() {
    std::lock_guard lock(mutex_);
    // Converted entries are removed from the list, so a scan from index 0 meets only entries in
    // progress or unclaimed. The first unclaimed entry is taken, and reaching the end of the list
    // gives nothing.
    for (std::size_t index = 0;; ++index) {
        std::optional<std::string> path = list_.PathAt(index);
        if (!path) return std::nullopt;
        if (!inProgress_.count(*path)) {
            inProgress_.insert(*path);
            // The output name is claimed under the same lock, so names go out in list order even
            // with several workers.
            return std::pair{*path, outputNames_.Claim(exportFolder_, *path)};
        }
    }
}

void ExportRun::Release(const std::string& input, const std::string& output) {
    // The entry leaves the list before it leaves inProgress_, so no other worker can claim it in
    // between.
    list_.Remove(input);
    std::lock_guard lock(mutex_);
    inProgress_.erase(inProgress_.find(input));
    // Only a written file becomes the last output shown at the end of the run.
    if (!output.empty()) lastOutput_ = output;
}

void ExportRun::RunWorker(OfficeApplication& office, ExportObserver& observer) {
    // stop_ is checked only before each claim, so a stop lets the current file finish.
    while (!stop_) {
        const auto next = ClaimNext();
        if (!next) return;
        const auto& [input, output] = *next;
        const bool written = ConvertOne(office, observer, input, output);
        Release(input, written ? output : std::string());
    }
}

bool ExportRun::ConvertOne(OfficeApplication& office, ExportObserver& observer, const std::string& input,
                           const std::string& output) {
    observer.FileStarted(input, output);
    MessageRecorder messages(observer);
    TvePDFEngine engine;
    ConversionJob job(office, engine, messages, Environment);
    job.Options = Options;
    job.RenderAhead = RenderAhead;
    job.KeepPartial = KeepPartial;
    // The job polls this to cut a file short once Interrupt was called or a grace deadline has
    // passed.
    job.Interrupted = [this] { return Cut(); };
    std::string cause;
    // A thrown error ends the run unless ContinueAfterFailure is set. A conversion that returns
    // without success does not end it.
    bool endsRun = true;
    try {
        if (job.ConvertPresentation(input, output) == ConversionOutcome::Converted) {
            observer.FileConverted(input, output);
            return true;
        }
        cause = OneLine(messages.LastMessage());
        endsRun = false;
    } catch (const std::exception& error) {
        cause = CauseOf(error);
    } catch (...) {
        cause = "unknown error";
    }
    // An interrupted file reports kInterrupted in place of whatever error the cut caused, and it
    // always counts as ending the run.
    if (Cut()) {
        Fail(observer, input, kInterrupted, true);
        return false;
    }
    if (job.PagesKept() > 0) {
        // For example, 3 kept pages of a 10-slide deck add "; partial: 3 of 10 slides".
        cause += "; partial: " + std::to_string(job.PagesKept()) + " of " + std::to_string(job.SlideCount()) +
                 " slides";
    }
    Fail(observer, input, cause, endsRun);
    return false;
}

void ExportRun::Fail(ExportObserver& observer, const std::string& input, const std::string& cause, bool endsRun) {
    {
        std::lock_guard lock(mutex_);
        // Counted under the mutex because several workers may fail at once.
        ++failures_;
    }
    if (endsRun && !ContinueAfterFailure) stop_ = true;
    observer.FileFailed(input, cause);
}

}  // namespace slidemint
