// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <functional>
#include <memory>

#include "app/serve/conversion_service.hpp"
#include "app/serve/http_server_settings.hpp"
#include "app/serve/serve_arguments.hpp"

namespace slidemint {

class HttpServer;

using ConversionServiceMaker = std::function<std::unique_ptr<ConversionService>(const ServeArguments&)>;

// The HTTP server's limits for the arguments: one request worker per office
// and queue place (at most 128 for the queue) and a few more, the upload cap
// in bytes, the request deadline as the upload's time limit (both count from
// the connection's acceptance), the drain delay.
HttpServerSettings ServerSettingsFor(const ServeArguments& args, const std::string& token);

// Runs `slidemint serve`: reads the token file, sweeps the request folders
// that a killed predecessor left, makes the service, listens
// and serves until HttpServer::Stop (setActive receives the server while it
// runs, nullptr afterwards, so that a signal can stop it), then answers the
// requests in flight, shuts the service down and returns 0. Returns 1 with
// a message on standard error when the service cannot start.
int RunServe(const ServeArguments& args, const ConversionServiceMaker& makeService,
             const std::function<void(HttpServer*)>& setActive);

}  // namespace slidemint
