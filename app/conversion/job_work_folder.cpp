// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/conversion/job_work_folder.hpp"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <regex>
#include <system_error>
#include <vector>

#include "app/conversion/conversion_job.hpp"
#include "app/conversion/private_folder.hpp"

namespace slidemint {

namespace {

// Removes the work folders in base of programs that have ended (killed
// before they could tidy up): "yymmddhhnnss-PID-XXXXXX".
void RemoveFoldersOfEndedPrograms(const std::string& base) {
    static const std::regex ours(R"([0-9]{12}-([0-9]{1,9})-[A-Za-z0-9]{6})");
    std::error_code error;
    for (std::filesystem::directory_iterator it(base, error), end; !error && it != end; it.increment(error)) {
        std::smatch match;
        const std::string name = it->path().filename().string();
        if (!std::regex_match(name, match, ours)) continue;
        const pid_t owner = static_cast<pid_t>(std::stol(match[1].str()));
        if (::kill(owner, 0) == 0 || errno != ESRCH) continue;
        std::error_code ignored;
        std::filesystem::remove_all(it->path(), ignored);
    }
}

}  // namespace

JobWorkFolder::JobWorkFolder(const std::string& tempFolder, const std::tm& now) {
    std::string base = tempFolder.empty() ? std::string("/tmp/") : tempFolder;
    if (base.back() != '/') base += '/';
    RemoveFoldersOfEndedPrograms(base);
    path_ = MakePrivateFolder(base, WorkFolderStamp(now) + "-" + std::to_string(::getpid()) + "-", "the work folder");
}

JobWorkFolder::~JobWorkFolder() {
    // Also a bitmap the office was writing when the job was cut short.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace slidemint
