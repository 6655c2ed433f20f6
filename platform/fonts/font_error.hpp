// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <stdexcept>
#include <string>

namespace slidemint {

// The system cannot provide a face for a font, or cannot open its file.
class EFontUnavailable : public std::runtime_error {
public:
    EFontUnavailable(const std::string& family, const std::string& cause)
        : std::runtime_error("Font \"" + family + "\": " + cause) {}
};

}  // namespace slidemint
