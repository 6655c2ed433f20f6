// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// A font layer whose answers a test sets, for numbers that do not depend on
// the installed fonts.

#include <map>

#include "platform/fonts/system_fonts.hpp"

namespace slidemint::test_support {

class FakeSystemFonts : public SystemFonts {
public:
    FontTextMetrics metrics;             // returned as is, whatever the size
    FontOutlineMetrics outline;
    std::vector<std::uint8_t> sets{0};
    std::vector<std::uint8_t> program;
    int advance = 667;                   // pixels, for every character ...
    std::map<char16_t, int> advances;    // ... but these
    std::vector<FontRequest> requests;   // every request measured

    std::string resolvedFamily(const FontRequest& font) override { return font.family; }
    TextExtent measureText(const std::u16string& text, const FontRequest& font) override {
        requests.push_back(font);
        TextExtent extent{0, metrics.ascent + metrics.descent};
        for (const char16_t c : text) extent.width += advances.count(c) ? advances.at(c) : advance;
        return extent;
    }
    FontTextMetrics textMetrics(const FontRequest&) override { return metrics; }
    FontOutlineMetrics outlineMetrics(const FontRequest&) override { return outline; }
    std::vector<std::uint8_t> characterSets(const FontRequest&) override { return sets; }
    std::vector<std::uint8_t> fontProgram(const FontRequest&) override { return program; }
};

}  // namespace slidemint::test_support
