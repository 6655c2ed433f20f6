// SPDX-License-Identifier: GPL-2.0-or-later
#include <algorithm>
#include <cstdlib>

#include "app/conversion/export_run.hpp"

namespace slidemint {

// Returns a copy taken under the lock, so the path stays valid after another thread removes
// entries; an index at or past the size gives nothing.
std::optional<std::string> MemoryFileList::PathAt(std::size_t index) {
    std::lock_guard lock(mutex_);
    if (index >= paths_.size()) return std::nullopt;
    return paths_[index];
}

void MemoryFileList::Remove(const std::string& path) {
    std::lock_guard lock(mutex_);
    auto found = std::find(paths_.begin(), paths_.end(), path);
    // Erases only the first equal entry; a path not in the list leaves it unchanged.
    if (found != paths_.end()) paths_.erase(found);
}

void MemoryFileList::Add(const std::string& path) {
    std::lock_guard lock(mutex_);
    paths_.push_back(path);
}

std::vector<std::string> MemoryFileList::Paths() const {
    std::lock_guard lock(mutex_);
    return paths_;
}

std::string DefaultExportFolder() {
    const char* home = std::getenv("HOME");
    // An unset or empty HOME falls back to /tmp, giving "/tmp/Export/"; HOME "/home/u" gives
    // "/home/u/Export/".
    std::string folder = home && *home ? home : "/tmp";
    if (folder.back() != '/') folder += '/';
    return folder + "Export/";
}

std::string FileBaseName(const std::string& input) {
    const auto slash = input.find_last_of('/');
    const std::string name = slash == std::string::npos ? input : input.substr(slash + 1);
    // Cuts at the first dot, so "/a/deck.v2.pptx" gives "deck".
    return name.substr(0, name.find('.'));
}

}  // namespace slidemint
