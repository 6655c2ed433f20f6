// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/watch/completion_gate.hpp"

#include <algorithm>

namespace slidemint {

// A name that is already waiting is not added again. Its entry and steady clock are therefore not
// restarted by a repeated New event or by AwaitCompletion.
void TCompletionGate::Add(const TDirEntry& entry, Clock::time_point now) {
    const auto same = [&](const Pending& file) { return file.entry.Name == entry.Name; };
    if (std::none_of(pending_.begin(), pending_.end(), same)) pending_.push_back({entry, now});
}

// Only the last activity of this batch counts. Closed marks the file complete, while Written marks
// it as being written and also clears an earlier closed mark.
void TCompletionGate::note(Pending& file, const TWriteNotes& notes) {
    const auto found = notes.find(file.entry.Name);
    if (found == notes.end()) return;
    file.closed = found->second == TWriteActivity::Closed;
    file.writing = !file.closed;
}

// A changed size or write time restarts the steady interval from time. With SteadyFor 1000 ms, a
// 10-byte file unchanged since t=0 is complete at t=1000 ms; if it grows at t=600 it waits until
// t=1600. An empty file completes only through a close.
bool TCompletionGate::complete(Pending& file, const TDirEntry& now, Clock::time_point time) const {
    if (file.closed) return true;
    if (now.Size != file.entry.Size || now.LastWriteTime != file.entry.LastWriteTime) {
        file.entry = now;
        file.steadySince = time;
        return false;
    }
    return !file.writing && now.Size > 0 && time - file.steadySince >= SteadyFor;
}

std::vector<TDirEntry> TCompletionGate::Update(const TWriteNotes& notes, const TSnapshot& snapshot,
                                               Clock::time_point now) {
    std::vector<TDirEntry> ready;
    std::vector<Pending> waiting;
    for (Pending& file : pending_) {
        const TDirEntry* current = FindEntry(snapshot, file.entry.Name);
        // A file gone from the snapshot is dropped, because it is not carried into waiting.
        if (!current) continue;
        note(file, notes);
        if (complete(file, *current, now))
            ready.push_back(*current);
        else
            waiting.push_back(std::move(file));
    }
    pending_ = std::move(waiting);
    return ready;
}

}  // namespace slidemint
