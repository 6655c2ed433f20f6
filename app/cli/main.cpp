// SPDX-License-Identifier: GPL-2.0-or-later
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/cli/cli_arguments.hpp"
#include "app/cli/console_reporter.hpp"
#include "app/cli/input_files.hpp"
#include "app/cli/signal_stop.hpp"
#include "app/cli/watch_command.hpp"
#include "app/conversion/export_run.hpp"
#include "app/conversion/slide_resolution.hpp"
#include "app/renderer/office_cleanup.hpp"
#include "app/serve/http_server.hpp"
#include "app/serve/make_conversion_service.hpp"
#include "app/serve/serve_command.hpp"

namespace slidemint {

namespace {

std::atomic<ExportRun*> activeRun{nullptr};
std::atomic<bool> watching{false};
std::atomic<long long> watchGraceMs{0};
std::atomic<HttpServer*> activeServer{nullptr};

std::atomic<bool> serving{false};

SignalStop& Signals();

// A signal ends a conversion at once: its file fails as interrupted and
// keeps nothing. The watch first gives the deck in hand the time limit of an
// office call to finish. The service stops taking connections and answers
// the requests in flight; its office processes end once they are answered.
void OnStopSignal() {
    if (serving.load()) {
        // SIGTERM, as an orchestrator sends it: drain first, so that the
        // requests still routed here are taken. Any other signal: stop now.
        if (HttpServer* server = activeServer.load()) {
            if (Signals().ExitCode() == 128 + SIGTERM) {
                server->Drain();
            } else {
                server->Stop();
            }
        }
        return;
    }
    ExportRun* run = activeRun.load();
    if (watching.load()) {
        if (run) run->StopWithin(std::chrono::milliseconds(watchGraceMs.load()));
        return;
    }
    // Marked before the office ends, so that the failure reads as an interrupt.
    if (run) run->Interrupt();
    killAllOfficeGroups();
}

SignalStop& Signals() {
    // Lives until the process ends: its thread may still receive a signal
    // while the program is shutting down.
    static SignalStop* signals = new SignalStop(OnStopSignal);
    return *signals;
}

int RunConvert(const CliArguments& args) {
    const InputFiles files = CollectInputFiles(args.inputs);
    for (const std::string& error : files.errors) std::fprintf(stderr, "%s\n", error.c_str());
    if (files.presentations.empty()) {
        if (files.errors.empty()) std::fprintf(stderr, "slidemint: no presentations found\n");
        return 1;
    }
    MemoryFileList list(files.presentations);
    ConsoleReporter reporter(stdout, stderr, ::isatty(STDOUT_FILENO) == 1);
    reporter.showTimings = std::getenv("SLIDEMINT_TIMINGS") != nullptr;
    ExportRun run(list, reporter);
    ConfigureRun(run, args);
    activeRun = &run;
    int failed = 0;
    try {
        failed = run.ExportAll();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "slidemint: %s\n", error.what());
        failed = 1;
    }
    run.Shutdown();
    activeRun = nullptr;
    if (Signals().Signalled()) return Signals().ExitCode();
    return failed > 0 || !files.errors.empty() ? 1 : 0;
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& args) {
    UseSlideResolution();
    const ParseResult parsed = ParseCommandLine(args);
    if (!parsed.arguments) {
        std::fputs(parsed.output.c_str(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    Signals();
    if (parsed.arguments->command == CliArguments::Command::Serve) {
        serving = true;
        // A signal that came before the server was made stops it at once.
        return RunServe(parsed.arguments->serve, MakeConversionService, [](HttpServer* server) {
            activeServer = server;
            if (server && Signals().Signalled()) server->Drain();
        });
    }
    if (parsed.arguments->command == CliArguments::Command::Watch) {
        watchGraceMs = static_cast<long long>(parsed.arguments->timeoutSeconds * 1000);
        watching = true;
        return RunWatch(*parsed.arguments, [](ExportRun* run) { activeRun = run; },
                        [] { return Signals().Signalled(); });
    }
    return RunConvert(*parsed.arguments);
}

}  // namespace slidemint

int main(int argc, char** argv) {
    return slidemint::RunCommandLine(std::vector<std::string>(argv + 1, argv + argc));
}
