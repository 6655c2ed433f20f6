// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <ctime>
#include <string>

namespace slidemint {

// The folder the slide bitmaps of one job pass through: the temporary
// folder + the local time as "yymmddhhnnss" + this program's id and a suffix
// that keep jobs running side by side apart. Made by the constructor
// (EngineError when that fails), which first removes the work folders of
// programs that have ended; removed with whatever it holds by the destructor.
class JobWorkFolder {
public:
    JobWorkFolder(const std::string& tempFolder, const std::tm& now);
    ~JobWorkFolder();
    JobWorkFolder(const JobWorkFolder&) = delete;
    JobWorkFolder& operator=(const JobWorkFolder&) = delete;

    // With a trailing '/'.
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace slidemint
