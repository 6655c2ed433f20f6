#pragma once

#include <functional>
#include <memory>

#include "app/serve/conversion_service.hpp"
#include "app/serve/http_server_settings.hpp"
#include "app/serve/serve_arguments.hpp"

namespace slidemint {

class HttpServer;

using ConversionServiceMaker = std::function<std::unique_ptr<ConversionService>(const ServeArguments&)>;

// The HTTP server's limits for the arguments: one connection worker per
// office and queue place and a few more for the probes, the upload cap in
// bytes, the request deadline as the upload's time limit.
HttpServerSettings ServerSettingsFor(const ServeArguments& args, const std::string& token);

// Runs `slidemint serve`: reads the token file, makes the service, listens
// and serves until HttpServer::Stop (setActive receives the server while it
// runs, nullptr afterwards, so that a signal can stop it), then answers the
// requests in flight, shuts the service down and returns 0. Returns 1 with
// a message on standard error when the service cannot start.
int RunServe(const ServeArguments& args, const ConversionServiceMaker& makeService,
             const std::function<void(HttpServer*)>& setActive);

}  // namespace slidemint
