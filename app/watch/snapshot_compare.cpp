// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/watch/snapshot_compare.hpp"

#include <string_view>
#include <unordered_map>

namespace slidemint {
namespace {

using EntryIndex = std::unordered_map<std::string_view, const TDirEntry*>;

// The index holds string_views of the entries' names and pointers into the snapshot, so it is
// valid only while that snapshot lives unchanged. When two entries share a name, emplace keeps the
// first.
EntryIndex indexByName(const TSnapshot& snapshot) {
    EntryIndex index;
    index.reserve(snapshot.size());
    for (const TDirEntry& entry : snapshot) index.emplace(entry.Name, &entry);
    return index;
}

const TDirEntry* lookUp(const EntryIndex& index, const std::string& name) {
    const auto found = index.find(name);
    return found == index.end() ? nullptr : found->second;
}

// Events are pushed in a fixed field order, and one AnyChange follows them only if at least one
// field differed. Identical entries add nothing. `first` is the event count before this entry, so
// earlier entries' events do not count toward its AnyChange.
void compareFields(const TDirEntry& before, const TDirEntry& after, std::vector<TDirChangeEvent>& events) {
    const std::size_t first = events.size();
    const auto fire = [&](bool differs, TDirChangeKind kind) {
        if (differs) events.push_back({kind, before, after});
    };
    fire(before.Attributes != after.Attributes, TDirChangeKind::Attributes);
    fire(before.CreationTime != after.CreationTime, TDirChangeKind::CreationTime);
    fire(before.LastAccessTime != after.LastAccessTime, TDirChangeKind::AccessTime);
    fire(before.LastWriteTime != after.LastWriteTime, TDirChangeKind::WriteTime);
    fire(before.Size != after.Size, TDirChangeKind::Size);
    if (events.size() > first) events.push_back({TDirChangeKind::AnyChange, before, after});
}

}  // namespace

// Both snapshots are indexed first so that each name lookup in the two passes takes constant time
// on average.
std::vector<TDirChangeEvent> CompareSnapshots(const TSnapshot& oldSnapshot, const TSnapshot& newSnapshot) {
    std::vector<TDirChangeEvent> events;
    const EntryIndex oldIndex = indexByName(oldSnapshot);
    const EntryIndex newIndex = indexByName(newSnapshot);
    for (const TDirEntry& before : oldSnapshot) {
        if (const TDirEntry* after = lookUp(newIndex, before.Name)) {
            compareFields(before, *after, events);
            continue;
        }
        // A name that vanished counts as Deleted only when the new snapshot is smaller. With equal
        // sizes it is treated as the old side of a rename: old {a,b} and new {a,c} give b only
        // AnyChange, and c gives Renamed plus AnyChange.
        if (newSnapshot.size() < oldSnapshot.size()) events.push_back({TDirChangeKind::Deleted, before, before});
        events.push_back({TDirChangeKind::AnyChange, before, before});
    }
    for (const TDirEntry& after : newSnapshot) {
        if (lookUp(oldIndex, after.Name)) continue;
        // When the new snapshot is smaller, an unseen name gets neither Renamed nor New. For
        // example, old {a,b,c} and new {d} give Deleted and AnyChange for a, b and c, but only
        // AnyChange for d.
        if (newSnapshot.size() == oldSnapshot.size())
            events.push_back({TDirChangeKind::Renamed, after, after});
        else if (newSnapshot.size() > oldSnapshot.size())
            events.push_back({TDirChangeKind::New, after, after});
        events.push_back({TDirChangeKind::AnyChange, after, after});
    }
    return events;
}

}  // namespace slidemint
