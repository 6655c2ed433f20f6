// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <stdexcept>
#include <string>

namespace slidemint {

// An image file or buffer that cannot be read: the message names the source
// (a file name, or a description of an in-memory buffer) and the cause.
// The imaging layer knows nothing of the engine; the engine turns this error
// into its own exception family where it loads pictures.
class ImageFileError : public std::runtime_error {
public:
    ImageFileError(const std::string& source, const std::string& cause)
        : std::runtime_error(source + ": " + cause), source_(source), cause_(cause) {}

    const std::string& source() const { return source_; }
    const std::string& cause() const { return cause_; }

private:
    std::string source_;
    std::string cause_;
};

}  // namespace slidemint
