// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <utility>

#include "engine/engine_error.hpp"

namespace slidemint {

// A PDF whose pages are to be taken into the document, or one of its pages,
// cannot be read. The message names the file and the cause.
class TvePDFImportError : public EngineError {
public:
    TvePDFImportError(std::string file, std::string cause)
        : EngineError(file + ": " + cause), file_(std::move(file)), cause_(std::move(cause)) {}

    const std::string& file() const { return file_; }
    const std::string& cause() const { return cause_; }

private:
    std::string file_;
    std::string cause_;
};

}  // namespace slidemint
