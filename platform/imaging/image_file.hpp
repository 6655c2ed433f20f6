// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace slidemint {

// The whole content of a file; ImageFileError when it cannot be read.
std::vector<std::uint8_t> readImageFileBytes(const std::string& path);

// Writes bytes to a file, replacing it; ImageFileError when that fails.
void writeImageFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace slidemint
