// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <httplib.h>

#include "app/serve/bounded_task_queue.hpp"
#include "app/serve/connection_gate.hpp"
#include "app/serve/conversion_service.hpp"
#include "app/serve/convert_route.hpp"
#include "app/serve/http_server_settings.hpp"
#include "app/serve/request_log.hpp"
#include "app/serve/serve_arguments.hpp"
#include "app/serve/service_metrics.hpp"

namespace slidemint {

// The conversion service's HTTP/1.1 server: POST /convert, GET /health,
// /ready, /metrics and /version, one request per connection, one log line
// per answered request.
//
// Connections pass three stages. The accept loop hands each to the gate,
// which reads every connection's head at once on one thread, within the
// head's size and time limits. A complete head goes to a worker: the probes
// (/health, /ready, /metrics, /version) to workers of their own, so that
// they answer whatever the other clients do, the rest to the request
// workers, whose number bounds the bodies read at once. When the workers and
// their waiting line are all taken the answer is 503 at once.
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
    // Answers /ready with 503 at once but goes on accepting for the drain
    // delay, so that a balancer that has not yet seen it go stops sending
    // first; then stops as Stop does. Any thread.
    void Drain();
    bool Stopping() const { return draining_.load() || stopRequested_.load(); }

    ServiceMetrics& Metrics() { return metrics_; }

    class Listener;

private:
    void SetUpLimits();
    void SetUpRoutes();
    void Dispatch(ArrivedHead head);
    void Serve(ArrivedHead& head);
    httplib::Server::HandlerResponse BeforeRouting(const httplib::Request& request, httplib::Response& response);
    void LogAnswer(const httplib::Request& request, const httplib::Response& response);

    ConversionService& service_;
    HttpServerSettings settings_;
    RequestLog& log_;
    ServiceMetrics metrics_;
    ConvertRoute convert_;
    std::unique_ptr<Listener> server_;
    BoundedTaskQueue requestWorkers_;
    BoundedTaskQueue probeWorkers_;
    ConnectionGate gate_;
    std::atomic<bool> stopRequested_{false};
    std::atomic<bool> draining_{false};
    std::mutex drainMutex_;
    std::condition_variable drainCut_;
    std::thread drainer_;
};

}  // namespace slidemint
