// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/cli/input_files.hpp"

#include <filesystem>
#include <system_error>

#include "app/file_search/file_search.hpp"
#include "app/file_search/presentation_files.hpp"

namespace slidemint {

namespace {

// Appends every match of the presentation mask under folder, subfolders included; matches that are
// folders are skipped.
void AddFolder(const std::filesystem::path& folder, InputFiles& files) {
    TFileSearch search;
    search.SearchFile = (folder / PresentationMask()).string();
    search.RecurseSubFolders = true;
    search.OnFileFind = [&files](const std::string& found, const TSearchRec& entry) {
        if (!entry.IsDirectory) files.presentations.push_back(found + entry.Name);
    };
    search.Execute();
}

}  // namespace

InputFiles CollectInputFiles(const std::vector<std::string>& names) {
    InputFiles files;
    for (const std::string& name : names) {
        std::error_code error;
        // The error_code overloads keep a bad name from throwing. lexically_normal drops "." and
        // "..", so "decks/./x/../a.pptx" becomes an absolute path ending in "decks/a.pptx".
        const auto path = std::filesystem::absolute(name, error).lexically_normal();
        // If status fails, the name counts as neither folder nor file and lands in the last
        // branch.
        const auto status = std::filesystem::status(path, error);
        if (std::filesystem::is_directory(status)) {
            // The count before the search reveals a folder that added nothing.
            const std::size_t before = files.presentations.size();
            AddFolder(path, files);
            if (files.presentations.size() == before)
                files.errors.push_back(name + ": a folder with no presentations in it");
        } else if (std::filesystem::is_regular_file(status)) {
            files.presentations.push_back(path.string());
        } else {
            // A name that exists but is neither, such as a device, gets a different message from a
            // missing one.
            files.errors.push_back(name + ": " +
                                   (std::filesystem::exists(status) ? "not a file or folder" : "no such file or folder"));
        }
    }
    return files;
}

}  // namespace slidemint
