// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The engine's side of the imaging layer's errors: picture data that cannot
// be read or encoded reaches the engine's callers as the engine's own
// exceptions, so that catching EngineError covers a bad picture too.

#include <string>
#include <utility>

#include "engine/engine_error.hpp"
#include "platform/imaging/image_encoding_error.hpp"
#include "platform/imaging/image_file_error.hpp"

namespace slidemint {

// An image file or buffer that cannot be read: the message names the source
// (a file name, or a description of an in-memory buffer) and the cause.
class EInvalidImageFile : public EngineError {
public:
    explicit EInvalidImageFile(const ImageFileError& error)
        : EngineError(error.what()), source_(error.source()), cause_(error.cause()) {}

    const std::string& source() const { return source_; }
    const std::string& cause() const { return cause_; }

private:
    std::string source_;
    std::string cause_;
};

// Runs work that reads or encodes pictures through the imaging layer and
// gives back its result; what that layer raises comes out as
// EInvalidImageFile (unreadable data) or ECompressionError (failed encoding),
// with the same message.
template <typename Work>
decltype(auto) WithEngineImageErrors(Work&& work) {
    try {
        return std::forward<Work>(work)();
    } catch (const ImageFileError& error) {
        throw EInvalidImageFile(error);
    } catch (const ImageEncodingError& error) {
        throw ECompressionError(error.what());
    }
}

}  // namespace slidemint
