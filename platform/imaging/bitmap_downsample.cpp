// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/imaging/bitmap_downsample.hpp"

#include "platform/imaging/bitmap_convert.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace slidemint {
namespace {

// The part of one new pixel that one source pixel covers.
struct Share {
    int target = 0;
    std::uint64_t weight = 0;  // in units of 1 / from of the new pixel's width
};

// For each of `from` source pixels along one side, the one or two new pixels
// of `to` it falls into. In units of 1 / (from * to) of the side a source
// pixel i spans [i * to, (i + 1) * to) and a new pixel d spans
// [d * from, (d + 1) * from): the overlaps are whole numbers, and each new
// pixel's shares add up to `from`. Sums stay exact, and only the final
// division rounds.
std::vector<std::array<Share, 2>> SharesAlong(int from, int to) {
    std::vector<std::array<Share, 2>> shares(static_cast<std::size_t>(from));
    for (int i = 0; i < from; ++i) {
        const long long start = static_cast<long long>(i) * to;
        const long long end = start + to;
        const int first = static_cast<int>(start / from);
        const long long boundary = static_cast<long long>(first + 1) * from;
        auto& share = shares[static_cast<std::size_t>(i)];
        if (end <= boundary) {
            share[0] = {first, static_cast<std::uint64_t>(to)};
        } else {
            share[0] = {first, static_cast<std::uint64_t>(boundary - start)};
            share[1] = {first + 1, static_cast<std::uint64_t>(end - boundary)};
        }
    }
    return shares;
}

}  // namespace

Bitmap downsampleBitmap(const Bitmap& source, int width, int height) {
    const bool withAlpha = source.pixelFormat() == PixelFormat::Bgra32;
    const Bitmap direct = withAlpha || source.pixelFormat() == PixelFormat::Bgr24
                              ? Bitmap()
                              : convertBitmap(source, PixelFormat::Bgr24);
    const Bitmap& from = direct.empty() ? source : direct;
    const PixelFormat format = withAlpha ? PixelFormat::Bgra32 : PixelFormat::Bgr24;
    if (from.empty()) return Bitmap(from.width(), from.height(), format);
    width = std::clamp(width, 1, from.width());
    height = std::clamp(height, 1, from.height());
    Bitmap result(width, height, format);
    const int channels = withAlpha ? 4 : 3;
    const auto columns = SharesAlong(from.width(), width);
    const auto rows = SharesAlong(from.height(), height);
    const std::size_t rowLength = static_cast<std::size_t>(width) * channels;

    // Rows are reduced across, then added into the one or two new rows they
    // fall into; a new row is written once no later source row reaches it.
    // Every new pixel's weights add up to the source's width times its
    // height, so a sum is at most its pixel count times 255: far within 64
    // bits for any bitmap memory can hold.
    const std::uint64_t whole = static_cast<std::uint64_t>(from.width()) * static_cast<std::uint64_t>(from.height());
    std::vector<std::uint64_t> across(rowLength);
    std::array<std::vector<std::uint64_t>, 2> pending{std::vector<std::uint64_t>(rowLength),
                                                      std::vector<std::uint64_t>(rowLength)};
    int firstPending = 0;
    auto writeRow = [&](int y, std::vector<std::uint64_t>& sums) {
        std::uint8_t* out = result.scanLine(y);
        for (std::size_t k = 0; k < rowLength; ++k)
            out[k] = static_cast<std::uint8_t>(std::min<std::uint64_t>((sums[k] + whole / 2) / whole, 255));
        std::fill(sums.begin(), sums.end(), 0);
    };
    for (int sy = 0; sy < from.height(); ++sy) {
        std::fill(across.begin(), across.end(), 0);
        const std::uint8_t* in = from.scanLine(sy);
        for (int sx = 0; sx < from.width(); ++sx) {
            const std::uint8_t* pixel = in + static_cast<std::size_t>(sx) * channels;
            for (const Share& share : columns[static_cast<std::size_t>(sx)]) {
                if (share.weight == 0) continue;
                std::uint64_t* sum = across.data() + static_cast<std::size_t>(share.target) * channels;
                for (int c = 0; c < channels; ++c) sum[c] += share.weight * pixel[c];
            }
        }
        const auto& down = rows[static_cast<std::size_t>(sy)];
        while (firstPending < down[0].target) {
            writeRow(firstPending++, pending[0]);
            std::swap(pending[0], pending[1]);
        }
        for (const Share& share : down) {
            if (share.weight == 0) continue;
            std::vector<std::uint64_t>& sums = pending[static_cast<std::size_t>(share.target - firstPending)];
            for (std::size_t k = 0; k < rowLength; ++k) sums[k] += share.weight * across[k];
        }
    }
    for (int k = 0; firstPending < height; ++k) writeRow(firstPending++, pending[static_cast<std::size_t>(k)]);
    return result;
}

}  // namespace slidemint
