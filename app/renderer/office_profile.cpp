// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/renderer/office_profile.hpp"

#include <fstream>
#include <optional>
#include <string>
#include <system_error>

namespace slidemint {

namespace {

// The value of key in the "[Version]" section of the office's version file.
std::optional<std::string> versionValue(const std::filesystem::path& versionFile, const std::string& key) {
    // A missing or unreadable file makes the first getline fail, so the loop never runs and the
    // result is nullopt.
    std::ifstream in(versionFile);
    bool inVersion = false;
    for (std::string line; std::getline(in, line);) {
        // Drops a trailing carriage return, so a file with CRLF line ends still matches
        // "[Version]" and yields values without the stray character.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.starts_with('[')) {
            // Every section header resets the flag, so only keys between "[Version]" and the next
            // header count.
            inVersion = line == "[Version]";
            continue;
        }
        // Matching key plus "=" keeps a longer key with the same start from matching; the first
        // match wins, and "buildid=x" yields "x".
        if (inVersion && line.starts_with(key + "=")) return line.substr(key.size() + 1);
    }
    return std::nullopt;
}

}  // namespace

bool recordOfficeBuildInProfile(const std::filesystem::path& programDir, const std::filesystem::path& profileFolder) {
    const std::optional<std::string> build = versionValue(programDir / "versionrc", "buildid");
    // No build id, or an empty one, returns before any folder or file is made.
    if (!build || build->empty()) return false;
    const std::filesystem::path folder = profileFolder / "user" / "extensions";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return false;
    std::ofstream out(folder / "buildid", std::ios::binary | std::ios::trunc);
    out << *build;
    out.close();
    // The stream is checked after close so that a failed write or flush also reports false.
    return static_cast<bool>(out);
}

}  // namespace slidemint
