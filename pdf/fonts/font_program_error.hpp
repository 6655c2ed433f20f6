// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

#include "engine/engine_error.hpp"

namespace slidemint {

// A TrueType font program that cannot be read as its tables declare: a
// table beyond the end, a loca entry past glyf, a subtable with a bad length.
class EFontProgramError : public EngineError {
public:
    explicit EFontProgramError(const std::string& cause)
        : EngineError("Damaged font program: " + cause), cause_(cause) {}
    // The same damage, naming the font whose program it is.
    EFontProgramError(const std::string& fontName, const EFontProgramError& damage)
        : EngineError("Damaged font program of \"" + fontName + "\": " + damage.cause()), cause_(damage.cause()) {}

    const std::string& cause() const { return cause_; }

private:
    std::string cause_;
};

}  // namespace slidemint
