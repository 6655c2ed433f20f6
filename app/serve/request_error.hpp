// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

#include "engine/engine_error.hpp"

namespace slidemint {

// A request the service refuses: the HTTP status to answer with and a
// one-line message for the client.
class RequestError : public EngineError {
public:
    RequestError(int status, const std::string& message) : EngineError(message), status_(status) {}
    int Status() const { return status_; }

private:
    int status_;
};

}  // namespace slidemint
