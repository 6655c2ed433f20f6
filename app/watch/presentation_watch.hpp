// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <chrono>
#include <functional>
#include <set>
#include <string>

#include "app/watch/dir_change.hpp"
#include "app/watch/owner_queue.hpp"

namespace slidemint {

// True when the file is a presentation the converter takes (.ppt, .pps,
// .pptx, .ppsx, .pptm, .odp), letter case ignored.
bool IsWatchedPresentation(const std::string& path);

// A folder watch for a program without a window: reports every new,
// complete presentation of one folder by its full path. The callbacks run on
// the thread that calls RunPending.
//
//   TPresentationWatch watch;
//   watch.Start(folder, [&](const std::string& path) { convert(path); });
//   while (!interrupted && watch.Watching()) watch.RunPending(200ms);
//   watch.Stop();
class TPresentationWatch {
public:
    using TNewPresentation = std::function<void(const std::string& path)>;

    TPresentationWatch();

    // Starts watching folder. Returns false (after OnStopped) when the
    // folder does not exist or cannot be watched.
    bool Start(const std::string& folder, TNewPresentation onNewPresentation);
    void Stop();
    bool Watching() const { return watch_.Active(); }
    // The folder being watched, with a trailing '/'.
    const std::string& Folder() const { return watch_.Directory(); }

    // Runs the watch's pending work (and so the callbacks); waits up to
    // `wait` when there is none.
    void RunPending(std::chrono::milliseconds wait);

    // The watch could not start or stopped by itself; the text says why.
    std::function<void(const std::string& message)> OnStopped;

    // How long a file that was not seen being written must stay unchanged.
    void SetSteadyFor(std::chrono::milliseconds steady) { watch_.SteadyFor = steady; }

    // A reported file that could not be used (it failed, perhaps because it
    // was taken before its writer was done): report it again once it has
    // changed and is complete again.
    void RetryWhenChanged(const std::string& path);

private:
    void changed(const TDirEntry& entry);

    TOwnerQueue queue_;
    TDirChange watch_;
    TNewPresentation onNew_;
    std::set<std::string> retry_;  // names of failed files awaiting a change
};

}  // namespace slidemint
