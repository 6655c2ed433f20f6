// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <filesystem>

namespace slidemint {

// Readies a fresh profile folder so that the office's first start in it is
// its only one. An office that finds no record of the build that last used
// its extension folder clears that folder and ends, asking to be started
// again; that second start cost about a second and a half per office. The
// record is the office's build id (programDir's "versionrc", key "buildid")
// in "user/extensions/buildid". Returns false, writing nothing, when the
// office names no build id (it then restarts as before).
bool recordOfficeBuildInProfile(const std::filesystem::path& programDir, const std::filesystem::path& profileFolder);

}  // namespace slidemint
