// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <optional>
#include <set>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/conversion/conversion_job.hpp"
#include "app/conversion/conversion_options.hpp"
#include "app/conversion/office_application.hpp"
#include "app/conversion/output_names.hpp"

namespace slidemint {

// The list of presentations a run converts. The run reads it again before
// every file, so entries added during a run are converted by the same run.
// Calls may come from the run's worker threads.
class ExportFileList {
public:
    virtual ~ExportFileList() = default;
    // Full path of entry index, or nothing past the end.
    virtual std::optional<std::string> PathAt(std::size_t index) = 0;
    // Removes the first entry with this path (after its conversion).
    virtual void Remove(const std::string& path) = 0;
};

// A thread-safe list in memory (the command line, tests).
class MemoryFileList : public ExportFileList {
public:
    MemoryFileList() = default;
    explicit MemoryFileList(std::vector<std::string> paths) : paths_(std::move(paths)) {}
    std::optional<std::string> PathAt(std::size_t index) override;
    void Remove(const std::string& path) override;
    void Add(const std::string& path);
    std::vector<std::string> Paths() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> paths_;
};

// Where a run reports; the conversion texts come through the inherited
// ConversionObserver calls. With several jobs at once, calls come from
// several threads (never two at the same time).
class ExportObserver : public ConversionObserver {
public:
    // The run begins: show the slide preview, disable the export button.
    virtual void RunStarted() {}
    // A file's conversion begins (thumbnail) and ends.
    virtual void FileStarted(const std::string& /*input*/, const std::string& /*output*/) {}
    virtual void FileConverted(const std::string& /*input*/, const std::string& /*output*/) {}
    // A file failed; cause is the error's message without the file name.
    virtual void FileFailed(const std::string& /*input*/, const std::string& /*cause*/) {}
    // The run is over (also after a failure): back to idle.
    virtual void RunFinished() {}
};

// Renderers of the installed LibreOffice, each office call limited to
// timeout, the office's start to startTimeout.
RendererFactory DefaultRendererFactory(std::chrono::milliseconds timeout,
                                       std::chrono::milliseconds startTimeout = std::chrono::seconds(120));

// The default output folder: the user's home folder + "Export/".
std::string DefaultExportFolder();

// The file name without its folder, cut before its first ".".
std::string FileBaseName(const std::string& input);

// Converts every file of a list into ExportFolder, one PDF per file named
// after its base name, taking entries from the front and removing each one
// when it is done. Two files with the same base name never write the same
// PDF: the later one gets a numbered name (OutputNames), also when it comes
// in a later ExportAll of the same run object (a watch, a window).
class ExportRun {
public:
    // factory makes the renderer of each office process; empty means the
    // LibreOffice renderer.
    ExportRun(ExportFileList& list, ExportObserver& observer, RendererFactory factory = {});
    ~ExportRun();

    const std::string& ExportFolder() const { return exportFolder_; }
    void SetExportFolder(std::string folder) { exportFolder_ = std::move(folder); }

    bool ExportBusy() const { return busy_.load(); }

    ConversionOptions Options;
    int Jobs = 1;                        // files converted at once, each with its own office process
    int RenderAhead = 0;                 // extra office processes per file rendering ahead
    std::chrono::milliseconds CallTimeout{60000};  // time limit of each office call (default renderer)
    std::chrono::milliseconds StartTimeout{120000};  // time limit of the office's start (default renderer)
    bool ContinueAfterFailure = false;   // false: a failed file ends the run
    // true: a file that fails after some slides keeps the pages made so far
    // (its failure then ends in "partial: N of M slides"); false: it writes
    // nothing.
    bool KeepPartial = true;
    JobEnvironment Environment = JobEnvironment::System();

    // Converts until the list is empty (or a failure ends the run). Shows
    // "Complete Export File %s" with the last output path written when the
    // list was emptied and a file was written. Removes working files of
    // ended processes from the export folder first. Returns the number of
    // files that failed.
    int ExportAll();

    // Asks a running ExportAll to stop after the files in progress.
    void Stop() { stop_.store(true); }

    // Asks a running ExportAll to stop now: the files in progress fail as
    // "interrupted" and keep nothing (their office processes are ended by
    // the caller). Safe to call from any thread.
    void Interrupt() {
        interrupted_.store(true);
        stop_.store(true);
    }
    bool Interrupted() const { return interrupted_.load(); }

    // Asks a running ExportAll to stop after the files in progress when they
    // are done within grace; at the first slide after that they end as by
    // Interrupt. Safe to call from any thread.
    void StopWithin(std::chrono::milliseconds grace);

    // Normalises ExportFolder (the default folder when empty; a trailing '/'
    // added when missing) and creates it with its parents. Throws
    // ConversionError when the folder cannot be made or takes no new file.
    void PrepareExportFolder();

    // Ends the office processes kept for later runs.
    void Shutdown();

private:
    // True once the files in progress must end as interrupted.
    bool Cut() const;
    // The next file no worker has yet, with its output path; both claimed
    // at once so that names go out in the list's order.
    std::optional<std::pair<std::string, std::string>> ClaimNext();
    void Release(const std::string& input, const std::string& output);
    void RunWorker(OfficeApplication& office, ExportObserver& observer);
    // True when the file was converted.
    bool ConvertOne(OfficeApplication& office, ExportObserver& observer, const std::string& input,
                    const std::string& output);
    void Fail(ExportObserver& observer, const std::string& input, const std::string& cause, bool endsRun);

    ExportFileList& list_;
    ExportObserver& observer_;
    RendererFactory factory_;
    std::string exportFolder_ = DefaultExportFolder();
    std::atomic<bool> busy_{false};
    std::atomic<bool> stop_{false};
    std::atomic<bool> interrupted_{false};
    std::atomic<long long> graceEnds_{0};  // steady-clock ticks; 0: no grace running
    std::mutex mutex_;
    std::multiset<std::string> inProgress_;
    OutputNames outputNames_;
    std::vector<std::unique_ptr<OfficeApplication>> offices_;
    std::string lastOutput_;
    int failures_ = 0;
};

}  // namespace slidemint
