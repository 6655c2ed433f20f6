// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/renderer/office_session.hpp"

#include <stdexcept>
#include <thread>

#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/lang/DisposedException.hpp>

#include "app/renderer/renderer_error.hpp"
#include "app/renderer/uno_environment.hpp"

#ifndef SLIDEMINT_OFFICE_PROGRAM_DIR
// Default program folder for the local UNO context, used when the build defines no other.
#define SLIDEMINT_OFFICE_PROGRAM_DIR "/usr/lib/libreoffice/program"
#endif

namespace slidemint {

namespace {

// Pause between connection attempts while the office is not yet listening.
constexpr auto connectRetryPause = std::chrono::milliseconds(20);
// A fresh profile makes the office end once, asking to be started again.
constexpr int maxProfileRestarts = 2;
// Extra time for the start task itself, beyond the time limit within which
// the office must accept the connection.
constexpr auto startMargin = std::chrono::seconds(10);
// How long a quitting office may take to end by itself.
constexpr auto quitGrace = std::chrono::seconds(5);

}  // namespace

OfficeSession::OfficeSession(std::filesystem::path officeProgram, std::chrono::milliseconds timeLimit,
                             std::chrono::milliseconds startLimit)
    : officeProgram_(std::move(officeProgram)), timeLimit_(timeLimit), startLimit_(startLimit) {}

OfficeSession::~OfficeSession() { stop(); }

std::uint64_t OfficeSession::ensureRunning(const std::string& file) {
    // A live office keeps its run number; a dead one is discarded before the new start.
    if (process_ && process_->running()) return run_;
    discardOffice();
    std::string failure;
    bool inTime = false;
    try {
        auto process = std::make_unique<OfficeProcess>(officeProgram_);
        {
            // Published under the lock so that abort() on another thread can end this process;
            // starting_ lets an abort that comes before the process runs still be noticed.
            std::lock_guard lock(processMutex_);
            process_ = std::move(process);
            starting_ = true;
            startAborted_ = false;
        }
        // The start runs on the worker, so the office is tied to the worker thread's life; when it
        // overruns, the process group is killed, which makes the blocked start return.
        inTime = worker_.run([this] { start(); }, startLimit_ + startMargin, [this] { process_->killGroup(); });
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (const css::uno::Exception& e) {
        failure = toUtf8(e.Message);
    }
    {
        std::lock_guard lock(processMutex_);
        starting_ = false;
        // An abort may come before the process exists to be ended.
        if (startAborted_ && failure.empty()) failure = "the start was aborted";
    }
    // A start that ran out of time without raising anything still gets a cause, such as "did not
    // answer within 30 s".
    if (!inTime && failure.empty()) failure = "the office did not answer within " + limitText(startLimit_);
    if (!failure.empty()) {
        // Discarded before the throw so that the next ensureRunning starts a fresh office.
        discardOffice();
        throw OfficeStartError(file, failure);
    }
    std::lock_guard lock(processMutex_);
    connected_ = true;
    // Each successful start gets a new number, the first being 1, so that isCurrent rejects run
    // numbers handed out for an earlier office.
    return ++run_;
}

bool OfficeSession::startAborted() const {
    std::lock_guard lock(processMutex_);
    return startAborted_;
}

void OfficeSession::start() {
    // The deadline is taken before the process starts, so launch time counts against startLimit_.
    auto deadline = std::chrono::steady_clock::now() + startLimit_;
    localComponentContext(SLIDEMINT_OFFICE_PROGRAM_DIR);
    process_->start();
    connect(deadline);
    // Made only after connect succeeded, so desktop_ is set only for an office that accepted the
    // connection.
    desktop_ = css::frame::Desktop::create(remoteContext_);
}

void OfficeSession::connect(std::chrono::steady_clock::time_point deadline) {
    auto resolver = css::bridge::UnoUrlResolver::create(localComponentContext(SLIDEMINT_OFFICE_PROGRAM_DIR));
    // Each pass tries to resolve the URL once; only NoConnectException leads to another pass,
    // while any other exception leaves the loop.
    for (int restarts = 0;;) {
        try {
            auto remote = resolver->resolve(toOUString(process_->connectUrl()));
            remoteContext_.set(remote, css::uno::UNO_QUERY_THROW);
            return;
        } catch (const css::connection::NoConnectException&) {
            // Not listening yet.
        }
        // Checked before the deadline, so an abort is reported as such and not as a timeout.
        if (startAborted()) throw std::runtime_error("the start was aborted");
        if (std::chrono::steady_clock::now() >= deadline) {
            throw std::runtime_error("the office accepted no connection within " + limitText(startLimit_));
        }
        // At most two restarts are made for a profile request; a restart retries at once without
        // the pause.
        if (restarts < maxProfileRestarts && process_->restartIfRequested()) {
            ++restarts;
            continue;
        }
        // An office that ended without asking to be restarted fails with how it ended, for example
        // "exited with status 1".
        if (!process_->running()) {
            throw std::runtime_error(officeProgram_.string() + " " + process_->exitDescription() +
                                     " before it accepted a connection");
        }
        std::this_thread::sleep_for(connectRetryPause);
    }
}

void OfficeSession::call(const std::string& file, std::uint64_t run, const std::string& what,
                         const std::function<void()>& task) {
    // A run number from an office that has since been discarded or replaced is refused before
    // anything reaches the office.
    if (!isCurrent(run)) {
        throw RendererError(file, "the presentation is no longer open: the office it was opened in has ended");
    }
    bool inTime = false;
    try {
        inTime = worker_.run(task, timeLimit_, [this] { process_->killGroup(); });
    } catch (const css::lang::DisposedException&) {
        // A disposed bridge means the connection is gone; officeDied never returns.
        officeDied(file, what);
    } catch (const css::uno::RuntimeException& e) {
        // A runtime error counts as the office's death only when the process has ended; otherwise
        // the office is kept and the task fails alone.
        if (!process_->running()) officeDied(file, what);
        throw RendererError(file, what + " failed: " + toUtf8(e.Message));
    } catch (const css::uno::Exception& e) {
        throw RendererError(file, what + " failed: " + toUtf8(e.Message));
    }
    if (!inTime) {
        // The expiry action killed the group, so the office cannot serve further calls and is
        // dropped.
        discardOffice();
        throw RendererTimeoutError(file, "after " + limitText(timeLimit_) + " while " + what);
    }
}

void OfficeSession::officeDied(const std::string& file, const std::string& what) {
    // Waits up to 500 ms so that the message can tell how the process ended; if it has not ended
    // by then, the message says the connection dropped.
    bool ended = process_->waitForExit(std::chrono::milliseconds(500));
    std::string how = ended ? "it " + process_->exitDescription() : "it dropped the connection and was ended";
    discardOffice();
    throw OfficeDiedError(file, "while " + what + " (" + how + ")");
}

void OfficeSession::stop() {
    if (!process_) return;
    try {
        // A polite request is only possible with a desktop and a live process; errors are
        // swallowed because discardOffice ends the group anyway.
        if (desktop_.is() && process_->running()) askOfficeToEnd();
    } catch (...) {
        // Whatever went wrong, the process group is ended below.
    }
    discardOffice();
}

void OfficeSession::askOfficeToEnd() {
    auto terminate = [this] {
        try {
            desktop_->terminate();
        } catch (const css::uno::Exception&) {
            // The connection drops while the office ends.
        }
    };
    // Terminate is bounded by the smaller of the call limit and quitGrace; it is then given up to
    // quitGrace more to exit before discardOffice ends it.
    worker_.run(terminate, std::min<std::chrono::milliseconds>(timeLimit_, quitGrace),
                [this] { process_->killGroup(); });
    process_->waitForExit(quitGrace);
}

void OfficeSession::abort() {
    std::lock_guard lock(processMutex_);
    // Marks only a start in progress, so that connect and ensureRunning report the abort.
    if (starting_) startAborted_ = true;
    if (process_) process_->killGroup();
}

bool OfficeSession::running() const {
    std::lock_guard lock(processMutex_);
    // connected_ stays false until a start succeeds, so an office still starting does not count as
    // running.
    return process_ && connected_ && process_->alive();
}

pid_t OfficeSession::processGroup() const {
    std::lock_guard lock(processMutex_);
    return process_ ? process_->processGroup() : 0;
}

void OfficeSession::discardOffice() {
    // UNO references go first, before the process they point into is destroyed.
    desktop_.clear();
    remoteContext_.clear();
    std::unique_ptr<OfficeProcess> ended;
    {
        std::lock_guard lock(processMutex_);
        ended = std::move(process_);
        connected_ = false;
    }
    // Reaped outside the lock: a thread aborting meanwhile finds no process.
    ended.reset();
}

std::string OfficeSession::limitText(std::chrono::milliseconds limit) {
    auto ms = limit.count();
    // Whole seconds print as seconds: 5000 gives "5 s" and 1500 gives "1500 ms".
    if (ms % 1000 == 0) return std::to_string(ms / 1000) + " s";
    return std::to_string(ms) + " ms";
}

}  // namespace slidemint
