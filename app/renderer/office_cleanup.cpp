// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/renderer/office_cleanup.hpp"

#include <array>
#include <atomic>
#include <csignal>
#include <cstdlib>

namespace slidemint {

namespace {

// A fixed table of atomic slots, so that the signal handler can read it without locks or
// allocation. A 0 marks a free slot.
constexpr std::size_t maxGroups = 256;
std::array<std::atomic<pid_t>, maxGroups> officeGroups{};

// After the kill, the default action is restored and the signal raised again, so the program still
// ends as that signal would end it.
void endOfficesThenDefault(int signalNumber) {
    killAllOfficeGroups();
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

}  // namespace

void registerOfficeGroup(pid_t group) {
    for (auto& slot : officeGroups) {
        pid_t empty = 0;
        // The exchange claims only a slot that is still 0, so two threads registering at once
        // never share a slot.
        if (slot.compare_exchange_strong(empty, group)) return;
    }
    // Full: the office still dies with us through its parent-death signal.
}

void unregisterOfficeGroup(pid_t group) {
    for (auto& slot : officeGroups) {
        pid_t expected = group;
        if (slot.compare_exchange_strong(expected, 0)) return;
    }
}

void killAllOfficeGroups() {
    for (auto& slot : officeGroups) {
        pid_t group = slot.load();
        // The negative id sends the signal to the whole group, not just its leader.
        if (group > 0) ::kill(-group, SIGKILL);
    }
}

void installOfficeCleanupOnSignals() {
    struct sigaction action {};
    action.sa_handler = endOfficesThenDefault;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(signalNumber, &action, nullptr);
    // Being static, this registers the exit handler once, however often the function is called.
    static const bool atExitRegistered = std::atexit(killAllOfficeGroups) == 0;
    (void)atExitRegistered;
}

}  // namespace slidemint
