// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/conversion/private_folder.hpp"

#include <stdlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/conversion/conversion_job.hpp"

namespace slidemint {

std::string SystemTempFolder() {
    const char* tmp = std::getenv("TMPDIR");
    // When TMPDIR is unset or empty, /tmp is used.
    std::string folder = tmp && *tmp ? tmp : "/tmp";
    if (folder.back() != '/') folder += '/';
    return folder;
}

std::string MakePrivateFolder(const std::string& parent, const std::string& prefix, const std::string& what) {
    std::string base = parent.empty() ? SystemTempFolder() : parent;
    // base is never empty here, since a non-empty parent or the system folder is used, so back()
    // is valid.
    if (base.back() != '/') base += '/';
    const std::string pattern = base + prefix + "XXXXXX";
    // mkdtemp overwrites the six X's in place, so it needs a writable, NUL-terminated copy of the
    // pattern. For example, "/tmp/" with prefix "slides-" gives "/tmp/slides-XXXXXX".
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkdtemp makes the folder with mode 0700.
    if (::mkdtemp(buffer.data()) == nullptr)
        throw ConversionError("cannot make " + what + " in " + base + ": " + std::strerror(errno));
    // The buffer now holds the name that mkdtemp actually made.
    return std::string(buffer.data()) + "/";
}

}  // namespace slidemint
