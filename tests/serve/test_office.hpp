// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "app/conversion/office_application.hpp"
#include "app/renderer/presentation_renderer.hpp"

namespace slidemint::testing {

// What the pretend offices of one service did, shared by all of them.
struct TestOfficeLog {
    std::mutex mutex;
    std::condition_variable changed;
    int starts = 0;
    int quits = 0;
    int aborts = 0;
    int opens = 0;
    int held = 0;                // opens waiting for Release
    bool released = false;
    int mostOpensPerStart = 0;   // the most files one process opened
    int killEpoch = 0;           // offices started before the last kill are dead
    bool holdStarts = false;     // starts wait until released (or aborted)
    int startsHeld = 0;
    std::filesystem::path lastFile;
    std::filesystem::perms lastFolderPermissions = std::filesystem::perms::unknown;

    // Waits until count opens are held.
    void WaitUntilHeld(int count);
    // Lets every held open go on, now and later.
    void Release();
    // Every office running now dies, as if killed from outside.
    void KillRunningOffices();
    // Makes starts wait, or lets them go on.
    void HoldStarts(bool hold);
    // Waits until count starts are held.
    void WaitUntilStartsHeld(int count);
};

// A renderer that does what the uploaded file says, one word first:
//   "slides N"  a deck of N plain slides;
//   "refuse"    the office refuses it (PresentationOpenError);
//   "fail"      the first slide's export fails (RendererError naming the file);
//   "die"       the office crashes while opening it (OfficeDiedError);
//   "hold"      the open waits for Release or abort (which fails it, as an
//               office ended from outside does), then one slide;
//   "stubborn"  the open waits for Release only, whatever abort says.
// start, running and abort act on a pretend process, which the log can kill
// and whose start it can hold.
class TestOffice : public PresentationRenderer {
public:
    explicit TestOffice(std::shared_ptr<TestOfficeLog> log) : log_(std::move(log)) {}

    std::unique_ptr<Presentation> open(const std::filesystem::path& file) override;
    void quit() override;
    void start() override;
    bool running() const override;
    void abort() override;

private:
    // Under the log's mutex.
    void StartLocked();

    std::shared_ptr<TestOfficeLog> log_;
    bool running_ = false;
    bool aborted_ = false;
    int opensSinceStart_ = 0;
    int epoch_ = 0;  // the log's killEpoch when it started
};

RendererFactory TestOfficeFactory(const std::shared_ptr<TestOfficeLog>& log);

}  // namespace slidemint::testing
