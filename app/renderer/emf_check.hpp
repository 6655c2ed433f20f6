// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace slidemint {

// Smallest enhanced metafile header record (ENHMETAHEADER without the
// optional pixel-format and OpenGL fields).
inline constexpr std::size_t kEmfHeaderSize = 88;

// What is wrong with the bytes of an enhanced metafile, or nothing when they
// hold one: an EMR_HEADER record (type 1, " EMF" at offset 40) first, then
// records of at least 8 bytes each, sizes multiples of 4, none running past
// the end, up to an EMR_EOF record.
std::optional<std::string> EmfDefect(const std::vector<std::uint8_t>& bytes);

// The bytes of an enhanced metafile file; raises RendererError(file, cause)
// when it cannot be read or is no metafile (see EmfDefect).
std::vector<std::uint8_t> ReadEmfFile(const std::string& presentationFile, const std::string& path);

}  // namespace slidemint
