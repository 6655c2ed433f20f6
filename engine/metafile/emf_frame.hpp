// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace slidemint {

// The size of a metafile's picture in the pixels of its reference device:
// the header's frame (hundredths of a millimetre) at the device's pixels per
// millimetre (by its size in micrometres where the header gives it).
// Nothing when the header is too short or a size is not usable.
struct EmfPictureSize {
    double width = 0;
    double height = 0;
};
std::optional<EmfPictureSize> EmfFrameSize(const std::vector<std::uint8_t>& emf);

}  // namespace slidemint
