#pragma once

#include <string>

#include "engine/engine_error.hpp"

namespace slidemint {

// The system cannot provide a face for a font, or cannot open its file.
class EFontUnavailable : public EngineError {
public:
    EFontUnavailable(const std::string& family, const std::string& cause)
        : EngineError("Font \"" + family + "\": " + cause) {}
};

}  // namespace slidemint
