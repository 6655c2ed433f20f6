// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <memory>

#include "app/serve/conversion_service.hpp"
#include "app/serve/serve_arguments.hpp"

namespace slidemint {

// The conversion service `slidemint serve` runs: office processes, queue and
// deadlines as the arguments ask. Throws ServeError when it cannot be made.
std::unique_ptr<ConversionService> MakeConversionService(const ServeArguments& args);

}  // namespace slidemint
