// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>

#include "engine/items/paragraph_item.hpp"

namespace slidemint {

// The paragraph between BeginPara and EndPara: all its lines so far, and
// how far apart they lie.
class ParagraphRecorder {
public:
    ParagraphRecorder(std::unique_ptr<TveParagraphItem> paragraph, double lineAdvance, bool continues)
        : Paragraph(std::move(paragraph)), LineAdvance(lineAdvance), Continues(continues) {}

    // How many lines fit into `height`.
    std::size_t capacity(double height) const {
        if (!(LineAdvance > 0)) return std::numeric_limits<std::size_t>::max();
        const double lines = std::floor(height / LineAdvance + 1e-9);
        return lines > 0 ? static_cast<std::size_t>(lines) : 0;
    }

    std::unique_ptr<TveParagraphItem> Paragraph;
    double LineAdvance;
    // Lines that do not fit go on to following pages (page body only).
    bool Continues;
};

}  // namespace slidemint
