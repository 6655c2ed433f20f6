// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/watch/presentation_watch.hpp"

#include <sys/stat.h>

#include <filesystem>

#include "app/file_search/presentation_files.hpp"

namespace slidemint {

bool IsWatchedPresentation(const std::string& path) { return IsPresentationFile(path); }

// The header declares queue_ before watch_, so queue_ is constructed first and its Poster can be
// handed to watch_ here. The watch's events therefore go through queue_, and every lambda below
// runs only inside RunPending.
TPresentationWatch::TPresentationWatch() : watch_(queue_.Poster()) {
    watch_.OnChangeNew = [this](TDirChange& sender, const TDirEntry& entry) {
        // Directory() ends in '/', so plain concatenation gives a full path: "/in/" + "deck.pptx"
        // is "/in/deck.pptx".
        const std::string path = sender.Directory() + entry.Name;
        // A file that appears again under a marked name is reported as new, so its retry mark is
        // dropped. Otherwise the file's later size or write-time changes would also send it to
        // AwaitCompletion.
        retry_.erase(entry.Name);
        // Directories and files that are not presentations are dropped. Nothing is reported while
        // onNew_ is empty, which is the case before the first Start.
        if (onNew_ && !S_ISDIR(entry.Attributes) && IsWatchedPresentation(path)) onNew_(path);
    };
    // Size and write-time changes both pass the updated entry (the third argument) to changed.
    watch_.OnChangeSize = [this](TDirChange&, const TDirEntry&, const TDirEntry& entry) { changed(entry); };
    watch_.OnChangeWriteTime = [this](TDirChange&, const TDirEntry&, const TDirEntry& entry) { changed(entry); };
    watch_.OnChangeDeleted = [this](TDirChange&, const TDirEntry& entry) { retry_.erase(entry.Name); };
    watch_.OnWatchError = [this](TDirChange&, const std::string& message) {
        if (OnStopped) OnStopped(message);
    };
}

// Deactivating before SetDirectory lets a second Start switch folders on a running watch. The
// result is whatever Active() reports after activation.
bool TPresentationWatch::Start(const std::string& folder, TNewPresentation onNewPresentation) {
    onNew_ = std::move(onNewPresentation);
    watch_.SetActive(false);
    watch_.SetDirectory(folder);
    watch_.SetActive(true);
    return watch_.Active();
}

void TPresentationWatch::Stop() {
    watch_.SetActive(false);
    // Clears the marks so that a later Start, perhaps on another folder, does not retry files from
    // this run.
    retry_.clear();
}

void TPresentationWatch::RetryWhenChanged(const std::string& path) {
    const std::filesystem::path file(path);
    // Only files directly inside the watched folder are marked. For example, "/in/deck.pptx" gives
    // "/in/", which matches Directory() "/in/". A path in a subfolder gives a different parent and
    // is ignored without notice.
    if (file.parent_path().string() + "/" == watch_.Directory()) retry_.insert(file.filename().string());
}

void TPresentationWatch::changed(const TDirEntry& entry) {
    // erase returns 1 only for a marked name, so the mark is used up by the first size or
    // write-time change. Changes to unmarked files do nothing.
    if (retry_.erase(entry.Name) > 0) watch_.AwaitCompletion(entry);
}

void TPresentationWatch::RunPending(std::chrono::milliseconds wait) { queue_.RunPending(wait); }

}  // namespace slidemint
