// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>
#include <string>

#include "engine/engine_error.hpp"

namespace slidemint {

// The system's random source gave no bytes.
class ERandomSourceError : public EngineError {
public:
    using EngineError::EngineError;
};

// count bytes from the kernel's cryptographic random source (getrandom),
// for keys, salts, initial vectors and file identifiers.
std::string RandomBytes(std::size_t count);

}  // namespace slidemint
