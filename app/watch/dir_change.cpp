// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/watch/dir_change.hpp"

#include <sys/stat.h>

#include <system_error>

namespace slidemint {
namespace {

// stat follows symlinks, so a link to a folder also counts as a folder.
bool isFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

TDirChange::TDirChange(TPostToOwner post) : post_(std::move(post)) {}

TDirChange::~TDirChange() { stop(); }

void TDirChange::SetActive(bool active) {
    if (active == Active()) return;
    if (active)
        start();
    else
        stop();
}

void TDirChange::SetDirectory(std::string directory) {
    const bool wasActive = Active();
    SetActive(false);
    directory_ = std::move(directory);
    SetActive(wasActive);
}

void TDirChange::start() {
    if (directory_.empty() || directory_.back() != '/') directory_ += '/';
    if (!isFolder(directory_)) {
        if (OnWatchError) OnWatchError(*this, "The folder " + directory_ + " does not exist");
        return;
    }
    // The snapshot is taken before the thread starts, so files already present form the baseline
    // and are never reported as new.
    snapshot_ = TakeSnapshot(directory_);
    gate_.Clear();
    auto thread = std::make_unique<TThDirChange>(
        directory_, post_, [this](const TWriteNotes& notes) { compare(notes); },
        [this](const std::string& reason) { lost(reason); });
    // thread_ is set only after Start succeeds, so Active() stays false when the folder cannot be
    // watched. generation_ counts only starts that succeed.
    try {
        thread->Start();
    } catch (const std::system_error& error) {
        if (OnWatchError) OnWatchError(*this, error.what());
        return;
    }
    thread_ = std::move(thread);
    ++generation_;
}

void TDirChange::stop() {
    if (!thread_) return;
    thread_->Stop();
    thread_.reset();
    gate_.Clear();
}

// Stops first so that Active() is already false while OnWatchError runs; a handler may restart the
// watch from there.
void TDirChange::lost(const std::string& reason) {
    stop();
    if (OnWatchError) OnWatchError(*this, "Watching " + directory_ + " stopped: " + reason);
}

void TDirChange::AwaitCompletion(const TDirEntry& entry) {
    gate_.Add(entry, TCompletionGate::Clock::now());
    // Ticks make the worker compare every TickInterval even without notifications. Otherwise a
    // file that has gone quiet would not be checked again until some other change arrived.
    if (thread_) thread_->SetWantsTicks(true);
}

// Runs on the owner's thread for each hand-over. snapshot_ is replaced before any handler runs, so
// Snapshot() already shows the new state inside them. New events go to the gate instead of
// straight to OnChangeNew. If a handler stops the watch, or restarts it on another folder, the
// loop returns so that events from the old comparison are not delivered.
void TDirChange::compare(const TWriteNotes& notes) {
    TSnapshot fresh = TakeSnapshot(directory_);
    const auto events = CompareSnapshots(snapshot_, fresh);
    snapshot_ = std::move(fresh);
    const auto now = TCompletionGate::Clock::now();
    // Copied on each comparison, so a change to SteadyFor takes effect at the next one.
    gate_.SteadyFor = SteadyFor;
    const unsigned generation = generation_;
    const auto stillWatching = [&] { return Active() && generation == generation_; };
    for (const TDirChangeEvent& event : events) {
        if (event.Kind == TDirChangeKind::New)
            gate_.Add(event.NewEntry, now);
        else
            fire(event);
        if (!stillWatching()) return;  // a handler stopped or moved the watch
    }
    fireCompleted(notes);
}

// Each reported entry comes from the current snapshot. Ticks stay on only while files still wait,
// so an idle folder lets the worker block in poll without a timeout.
void TDirChange::fireCompleted(const TWriteNotes& notes) {
    const unsigned generation = generation_;
    for (const TDirEntry& entry : gate_.Update(notes, snapshot_, TCompletionGate::Clock::now())) {
        if (OnChangeNew) OnChangeNew(*this, entry);
        if (!Active() || generation != generation_) return;
    }
    if (thread_) thread_->SetWantsTicks(gate_.HasPending());
}

void TDirChange::fire(const TDirChangeEvent& event) {
    const auto change = [&](const TChangeEvent& handler) {
        if (handler) handler(*this, event.OldEntry, event.NewEntry);
    };
    const auto entry = [&](const TEntryEvent& handler) {
        if (handler) handler(*this, event.NewEntry);
    };
    switch (event.Kind) {
        case TDirChangeKind::Attributes: return change(OnChangeAttributes);
        case TDirChangeKind::CreationTime: return change(OnChangeCreationTime);
        case TDirChangeKind::AccessTime: return change(OnChangeAccessTime);
        case TDirChangeKind::WriteTime: return change(OnChangeWriteTime);
        case TDirChangeKind::Size: return change(OnChangeSize);
        case TDirChangeKind::AnyChange: return change(OnAnyChange);
        case TDirChangeKind::Deleted: return entry(OnChangeDeleted);
        case TDirChangeKind::New: return entry(OnChangeNew);
        case TDirChangeKind::Renamed: return entry(OnChangeRenamed);
    }
}

}  // namespace slidemint
