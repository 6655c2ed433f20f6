// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

namespace slidemint {

// The system's temporary folder: TMPDIR, else /tmp; with a trailing '/'.
std::string SystemTempFolder();

// Makes a new folder in parent (the system's temporary folder when empty)
// named prefix and a suffix nobody can guess, with mode 0700, and returns its
// path with a trailing '/'. Throws ConversionError "cannot make WHAT in
// PARENT: cause".
std::string MakePrivateFolder(const std::string& parent, const std::string& prefix, const std::string& what);

}  // namespace slidemint
