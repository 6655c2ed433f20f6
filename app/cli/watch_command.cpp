// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/cli/watch_command.hpp"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/cli/console_reporter.hpp"
#include "app/conversion/export_run.hpp"
#include "app/watch/presentation_watch.hpp"

namespace slidemint {

namespace {

// The console report of the watch; keeps what became of each file of the
// latest run.
class WatchReporter : public ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;

    // One reporter serves every ExportAll of the watch, so each run starts with empty lists.
    void RunStarted() override {
        ConsoleReporter::RunStarted();
        failed.clear();
        converted.clear();
        interrupted = false;
    }
    void FileConverted(const std::string& input, const std::string& output) override {
        ConsoleReporter::FileConverted(input, output);
        converted.push_back(input);
    }
    void FileFailed(const std::string& input, const std::string& cause) override {
        ConsoleReporter::FileFailed(input, cause);
        // A file cut by a signal is not counted as failed, so it is not queued for a retry.
        if (cause == kInterrupted)
            interrupted = true;
        else
            failed.push_back(input);
    }

    std::vector<std::string> failed, converted;
    bool interrupted = false;
};

}  // namespace

void ConfigureRun(ExportRun& run, const CliArguments& args) {
    if (!args.outputDir.empty()) {
        std::string folder = std::filesystem::absolute(args.outputDir).lexically_normal().string();
        // The folder passed on always ends in '/': "out" becomes the absolute path of out followed
        // by '/'.
        if (folder.back() != '/') folder += '/';
        run.SetExportFolder(folder);
    }
    run.Options = args.options;
    run.Jobs = args.jobs;
    // -1, the value when --render-ahead is absent, keeps the run's own setting.
    if (args.renderAhead >= 0) run.RenderAhead = args.renderAhead;
    run.ContinueAfterFailure = true;
    run.KeepPartial = args.keepPartial;
    // Seconds become whole milliseconds, truncated: 1.5 gives 1500, and 0.0004 gives 0.
    run.CallTimeout = std::chrono::milliseconds(static_cast<long long>(args.timeoutSeconds * 1000));
    run.StartTimeout = std::chrono::milliseconds(static_cast<long long>(args.startTimeoutSeconds * 1000));
}

int RunWatch(const CliArguments& args, const std::function<void(ExportRun*)>& setActive,
             const std::function<bool()>& interrupted) {
    // Starts empty; the watch callback adds each new deck.
    MemoryFileList list;
    WatchReporter reporter(stdout, stderr, ::isatty(STDOUT_FILENO) == 1);
    ExportRun run(list, reporter);
    ConfigureRun(run, args);
    // An output folder that takes no PDF fails the watch at once, not at
    // its first deck.
    try {
        run.PrepareExportFolder();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "slidemint: %s\n", error.what());
        return 1;
    }
    // The run becomes reachable by the signal handler only once the export folder has been
    // prepared.
    setActive(&run);

    TPresentationWatch watch;
    bool stoppedByItself = false;
    watch.OnStopped = [&stoppedByItself](const std::string& message) {
        std::fprintf(stderr, "slidemint: %s\n", message.c_str());
        stoppedByItself = true;
    };
    // watch takes exactly one folder, so front() is that folder.
    const std::string folder = std::filesystem::absolute(args.inputs.front()).lexically_normal().string();
    if (!watch.Start(folder, [&list](const std::string& path) { list.Add(path); })) {
        setActive(nullptr);
        return 1;
    }
    std::fprintf(stdout, "Watching %s\n", watch.Folder().c_str());
    std::fflush(stdout);
    bool cut = false;
    // Each pass waits up to 200 ms for watch events, which bounds how soon a signal between runs
    // is noticed.
    while (!interrupted() && watch.Watching()) {
        watch.RunPending(std::chrono::milliseconds(200));
        // A first entry in the list means decks are waiting. interrupted is tested again so that
        // no run starts after a signal.
        if (!interrupted() && list.PathAt(0)) {
            try {
                run.ExportAll();
            } catch (const std::exception& error) {
                std::fprintf(stderr, "slidemint: %s\n", error.what());
                stoppedByItself = true;
                break;
            }
            // A deck taken before its writer was done gets another try
            // once it changes again.
            for (const std::string& path : reporter.failed) watch.RetryWhenChanged(path);
            if (interrupted()) {
                // Stopped during this run: the deck in hand was finished, or
                // cut and its pages thrown away (its line says so).
                cut = reporter.interrupted;
                if (!cut && !reporter.converted.empty())
                    std::fprintf(stderr, "slidemint: stopped after finishing %s\n", reporter.converted.back().c_str());
            }
        }
    }
    // The run stays reachable from the signal handler until Shutdown has returned.
    watch.Stop();
    run.Shutdown();
    setActive(nullptr);
    if (cut) return 1;
    // A watch that ended by itself exits 1. A signal with the last deck finished, or with none in
    // hand, exits 0.
    return stoppedByItself && !interrupted() ? 1 : 0;
}

}  // namespace slidemint
