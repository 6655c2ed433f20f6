// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/file_search/file_search.hpp"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fnmatch.h>
#include <system_error>
#include <vector>

namespace slidemint {
namespace {

namespace fs = std::filesystem;

// Fills a record from the entry, reusing one error code: a size or time that cannot be read stays
// 0, and no size is asked for a folder. The write time is turned from the file clock into
// system-clock seconds since the epoch.
TSearchRec recordOf(const fs::directory_entry& entry) {
    std::error_code error;
    TSearchRec rec;
    rec.Name = entry.path().filename().string();
    rec.IsDirectory = entry.is_directory(error);
    if (!rec.IsDirectory) {
        const auto size = entry.file_size(error);
        rec.Size = error ? 0 : size;
    }
    const auto written = entry.last_write_time(error);
    if (!error) {
        const auto system = std::chrono::file_clock::to_sys(written);
        rec.Time = std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
    }
    return rec;
}

// The folder's entries sorted by name; empty when it cannot be read.
std::vector<fs::directory_entry> entriesOf(const std::string& folder) {
    std::vector<fs::directory_entry> entries;
    std::error_code error;
    // Reading stops at the first iterator error and keeps the entries read so far; sorting by file
    // name then gives the same order on every run, whatever order the file system returns.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.push_back(*it);
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
    return entries;
}

// is_directory follows links, so the symlink check keeps a linked folder out of the walk, and a
// link back to an ancestor cannot make the recursion endless. A failed query counts as not a
// folder.
bool isRealDirectory(const fs::directory_entry& entry) {
    std::error_code error;
    return entry.is_directory(error) && !entry.is_symlink(error);
}

}  // namespace

// Tries each ';'-separated piece in turn and skips empty ones. For "*.ppt;*.pptx" and "Talk.PPTX",
// "*.ppt" fails because fnmatch must match the whole name, then "*.pptx" matches with case folded.
// An empty mask matches nothing, and a backslash is an ordinary character.
bool MatchesMask(const std::string& name, const std::string& mask) {
    for (std::size_t start = 0;;) {
        const std::size_t end = mask.find(';', start);
        const std::string one = mask.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!one.empty() && ::fnmatch(one.c_str(), name.c_str(), FNM_CASEFOLD | FNM_NOESCAPE) == 0) return true;
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}

void TFileSearch::Execute() {
    Stop = false;
    const auto slash = SearchFile.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "./" : SearchFile.substr(0, slash + 1);
    const std::string mask = slash == std::string::npos ? SearchFile : SearchFile.substr(slash + 1);
    visit(folder, mask.empty() ? "*" : mask, TSearchRec{});
    // OnFinish also runs when Stop ended the search.
    if (OnFinish) OnFinish();
}

void TFileSearch::visit(const std::string& folder, const std::string& mask, const TSearchRec& self) {
    // Reported before the folder is read, so an unreadable folder is still announced but yields
    // nothing.
    if (OnChangeFolder) OnChangeFolder(folder, self);
    const std::vector<fs::directory_entry> entries = entriesOf(folder);
    for (const auto& entry : entries) {
        if (Stop) return;
        std::error_code error;
        // Folders, links to folders included, are skipped in this pass, and OnIdle follows only
        // files that matched.
        if (entry.is_directory(error) || !MatchesMask(entry.path().filename().string(), mask)) continue;
        if (OnFileFind) OnFileFind(folder, recordOf(entry));
        idle();
    }
    // A second pass over the same sorted list descends into subfolders, so all of a folder's files
    // come before any subfolder's.
    if (!RecurseSubFolders) return;
    for (const auto& entry : entries) {
        if (Stop) return;
        if (!isRealDirectory(entry)) continue;
        const TSearchRec rec = recordOf(entry);
        visit(folder + rec.Name + "/", mask, rec);
        idle();
    }
}

void TFileSearch::idle() {
    if (OnIdle) OnIdle();
}

}  // namespace slidemint
