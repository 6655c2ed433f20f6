// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/fonts/cid_width_runs.hpp"

namespace slidemint {

namespace {

void AppendRun(std::string& text, std::size_t first, std::size_t last, int width) {
    text += std::to_string(first) + ' ' + std::to_string(last) + ' ' + std::to_string(width) + ' ';
}

}  // namespace

std::string CIDWidthRuns(const std::vector<int>& widths) {
    std::string text;
    // Index 0 never gets an entry, so a table of fewer than two widths gives nothing.
    if (widths.size() < 2) return text;
    const std::size_t last = widths.size() - 1;
    std::size_t start = 1;
    for (std::size_t id = 2; id <= last; ++id) {
        // The run before the last id is closed at last-1 even when its width equals the last one.
        // For widths {x,5,5,7,7}: id 3 closes "1 2 5", id 4 closes "3 3 7", then "4 4 7".
        if (id == last || widths[id] != widths[start]) {
            AppendRun(text, start, id - 1, widths[start]);
            start = id;
        }
    }
    AppendRun(text, last, last, widths[last]);
    return text;
}

}  // namespace slidemint
