#pragma once

#include <atomic>
#include <memory>

#include <httplib.h>

#include "app/serve/conversion_service.hpp"
#include "app/serve/convert_route.hpp"
#include "app/serve/http_server_settings.hpp"
#include "app/serve/request_log.hpp"
#include "app/serve/serve_arguments.hpp"
#include "app/serve/service_metrics.hpp"

namespace slidemint {

// The conversion service's HTTP/1.1 server: POST /convert, GET /health,
// /ready, /metrics and /version, one log line per answered request.
//
//   HttpServer server(service, settings, log);
//   const int port = server.Bind({"127.0.0.1", 0});
//   std::thread serving([&] { server.Run(); });
//   ...
//   server.Stop();      // from any thread, a signal's included
//   serving.join();     // the requests in flight are answered by then
class HttpServer {
public:
    HttpServer(ConversionService& service, HttpServerSettings settings, RequestLog& log);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Opens the listening socket; returns its port. Throws ServeError.
    int Bind(const ListenAddress& address);
    // Serves until Stop; returns once every accepted request is answered.
    void Run();
    // Stops accepting connections; Run then returns. Safe at any time and
    // from any thread, also before Run has started.
    void Stop();
    bool Stopping() const { return stopRequested_.load(); }

    ServiceMetrics& Metrics() { return metrics_; }

private:
    void SetUpLimits();
    void SetUpRoutes();
    httplib::Server::HandlerResponse BeforeRouting(const httplib::Request& request, httplib::Response& response);
    void LogAnswer(const httplib::Request& request, const httplib::Response& response);

    ConversionService& service_;
    HttpServerSettings settings_;
    RequestLog& log_;
    ServiceMetrics metrics_;
    ConvertRoute convert_;
    httplib::Server server_;
    std::atomic<bool> stopRequested_{false};
};

}  // namespace slidemint
