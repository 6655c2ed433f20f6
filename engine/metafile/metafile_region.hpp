// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/metafile/emf_record_reader.hpp"

namespace slidemint {

// The rectangles of the region data at `at` (a 32-byte header, then
// nCount rectangles of four 32-bit values), which must lie inside `length`
// bytes of the record.
inline std::vector<TveRect> ReadRegionRects(const EmfRecord& record, std::size_t at, std::uint32_t length) {
    record.bytes(at, length);
    if (length < 32) throw EMalformedRecord("the region data is shorter than its header");
    const std::uint32_t count = record.u32(at + 8);
    if (count > (length - 32) / 16) throw EMalformedRecord("the region's rectangle count overruns its data");
    std::vector<TveRect> rects;
    rects.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t r = at + 32 + 16 * i;
        rects.push_back({double(record.i32(r)), double(record.i32(r + 4)), double(record.i32(r + 8)),
                         double(record.i32(r + 12))});
    }
    return rects;
}

}  // namespace slidemint
