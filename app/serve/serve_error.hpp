// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "engine/engine_error.hpp"

namespace slidemint {

// A failure of the conversion service's set-up: a token file that cannot be
// read, an address the server cannot listen on.
class ServeError : public EngineError {
public:
    using EngineError::EngineError;
};

}  // namespace slidemint
