// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <compare>
#include <string>

namespace slidemint {

// A version of the PDF format, as the file's header states it ("1.4").
struct TvePDFVersion {
    int major = 1;
    int minor = 4;

    std::string Text() const { return std::to_string(major) + "." + std::to_string(minor); }
    friend constexpr auto operator<=>(const TvePDFVersion&, const TvePDFVersion&) = default;
};

}  // namespace slidemint
