// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <stdexcept>

namespace slidemint {

// A bitmap that cannot be encoded (no pixels, or the codec library failed);
// the message says why.
class ImageEncodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace slidemint
