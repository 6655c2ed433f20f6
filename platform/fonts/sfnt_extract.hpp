// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <vector>

struct FT_FaceRec_;

namespace slidemint {

// The font program of an opened sfnt face: the file's bytes for a single
// font, or for a member of a collection a standalone program assembled from
// the member's own tables (with fresh checksums).
std::vector<std::uint8_t> ExtractSfnt(FT_FaceRec_* face);

}  // namespace slidemint
