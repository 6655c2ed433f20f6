// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

#include "engine/engine_error.hpp"

namespace slidemint {

// A metafile that cannot be played any further: its message names the
// metafile and the cause (record number, offset, what is wrong).
class EInvalidMetafile : public EngineError {
public:
    using EngineError::EngineError;
};

}  // namespace slidemint
