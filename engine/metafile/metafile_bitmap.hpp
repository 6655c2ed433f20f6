// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/imaging/bitmap.hpp"

namespace slidemint {

class EmfRecord;

// Largest picture (in pixels) a record may make or grow to.
inline constexpr std::int64_t MaxMetafilePicturePixels = std::int64_t{1} << 26;

// The device-independent bitmap a record carries (its header and colour
// table at offBmi, its bits at offBits), rebuilt as a bitmap file and
// decoded. No value when the record carries no bitmap (a size of 0).
// bandRows, when given, is the number of scan lines the bits hold (a band
// of a taller bitmap). Throws EMalformedRecord when the parts do not fit
// the record, the picture is too large or it cannot be decoded.
std::optional<Bitmap> ReadRecordBitmap(const EmfRecord& record, std::uint32_t offBmi, std::uint32_t cbBmi,
                                       std::uint32_t offBits, std::uint32_t cbBits, int bandRows = 0);

// Draws `source` onto `target` (scaled to the target's size, nearest pixel)
// with the ternary raster operation in bits 16-23 of `rop`; `pattern` is the
// brush colour. With a mask (a masked blit), pixels whose mask bit is 0 take
// the background operation in bits 24-31 instead.
void DrawWithRasterOperation(Bitmap& target, const Bitmap& source, std::uint32_t rop, std::uint32_t pattern,
                             const Bitmap* mask = nullptr);

// A new 24-bit picture of the source's size: white, then the source drawn
// on it with the raster operation.
Bitmap PictureWithRasterOperation(const Bitmap& source, std::uint32_t rop, std::uint32_t pattern,
                                  const Bitmap* mask = nullptr);

// The rows of `picture`, then the rows of each band below them, as one
// 24-bit picture as wide as the last band.
Bitmap StackBands(const Bitmap& picture, const std::vector<Bitmap>& bands);

}  // namespace slidemint
