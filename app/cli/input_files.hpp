// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <vector>

namespace slidemint {

// The presentations named on the command line: a file stands for itself, a
// folder for every presentation in it and its subfolders, any of the formats
// of PresentationFormats (a folder's own files before those of its
// subfolders).
struct InputFiles {
    std::vector<std::string> presentations;  // absolute paths
    std::vector<std::string> errors;         // "PATH: cause" for names that are neither, and for
                                             // folders without presentations
};

InputFiles CollectInputFiles(const std::vector<std::string>& names);

}  // namespace slidemint
