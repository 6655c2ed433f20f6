// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/gui/file_list_store.hpp"

#include <algorithm>

namespace slidemint {

// Ids start at 1 and grow by one per entry; a removed entry's id is never handed out again.
TFileListStore::Id TFileListStore::Add(const std::string& path) {
    std::lock_guard lock(mutex_);
    entries_.push_back({nextId_, path});
    return nextId_++;
}

// Ids not in the store are ignored, and each entry is checked against the whole id list.
void TFileListStore::RemoveIds(const std::vector<Id>& ids) {
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [&](const Entry& entry) {
        return std::find(ids.begin(), ids.end(), entry.id) != ids.end();
    });
}

void TFileListStore::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

// Returns a copy, so the caller can go on reading while other threads add or remove entries.
std::vector<std::string> TFileListStore::Paths() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> paths;
    for (const Entry& entry : entries_) paths.push_back(entry.path);
    return paths;
}

bool TFileListStore::Empty() const {
    std::lock_guard lock(mutex_);
    return entries_.empty();
}

// Past the end gives nullopt, which is how a reader by index sees that entries were removed
// meanwhile.
std::optional<std::string> TFileListStore::PathAt(std::size_t index) {
    std::lock_guard lock(mutex_);
    if (index >= entries_.size()) return std::nullopt;
    return entries_[index].path;
}

void TFileListStore::Remove(const std::string& path) {
    std::optional<Id> removed;
    {
        std::lock_guard lock(mutex_);
        const auto found = std::find_if(entries_.begin(), entries_.end(),
                                        [&](const Entry& entry) { return entry.path == path; });
        if (found == entries_.end()) return;
        removed = found->id;
        // Only the first entry with this path goes; a duplicate path stays in the list.
        entries_.erase(found);
    }
    // Called after the lock is released, so OnRemoved may call back into the store without
    // blocking on the non-recursive mutex.
    if (OnRemoved) OnRemoved(*removed);
}

}  // namespace slidemint
