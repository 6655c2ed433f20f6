// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/serve/http_server.hpp"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <optional>

#include "app/serve/connection_stream.hpp"
#include "app/serve/http_answers.hpp"
#include "app/serve/serve_error.hpp"

namespace slidemint {

namespace {

// What the log line and the routes need of the request a worker answers: a
// connection is served by one thread and carries one request.
struct RequestTrace {
    // Empty until the request's timing starts. Serve sets it to the connection's acceptance; the
    // handlers fall back to StartTrace only when it is still empty.
    std::optional<std::chrono::steady_clock::time_point> start;
    int slides = 0;
    const ConnectionStream* stream = nullptr;
};
// Kept per thread because a worker thread serves one connection at a time, and Serve, the routes
// and the logger all run on that thread. Serve clears it after each answer.
thread_local RequestTrace trace;

void StartTrace() { trace.start = std::chrono::steady_clock::now(); }

// A request has a body when it is chunked, or when its Content-Length is present and not "0".
bool HasBody(const httplib::Request& request) {
    const std::string length = request.get_header_value("Content-Length");
    return request.has_header("Transfer-Encoding") || (!length.empty() && length != "0");
}

// Only GET and HEAD on these four paths go to the probe workers. POST /health, for instance, goes
// to the request workers.
bool IsProbe(const std::string& method, const std::string& path) {
    return (method == "GET" || method == "HEAD") &&
           (path == "/health" || path == "/ready" || path == "/metrics" || path == "/version");
}

// Used only when a route left the body empty; any other status gets the generic text.
const char* ErrorText(int status) {
    switch (status) {
        case 400: return "the request cannot be read";
        case 404: return "no such route: POST /convert, GET /health, /ready, /metrics or /version";
        case 413: return "the request is too large";
        case 414: return "the request's path is too long";
        default: return "the request failed";
    }
}

// The cause of a failed bind, found by binding a socket of our own.
int BindError(const std::string& host, int port) {
    // cpp-httplib reports a failed bind only as false, so the same address is bound again on a
    // socket of our own to learn errno.
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    // An address that does not resolve is reported as not this machine's.
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return EADDRNOTAVAIL;
    int error = EADDRNOTAVAIL;
    for (addrinfo* at = found; at; at = at->ai_next) {
        const int probe = ::socket(at->ai_family, at->ai_socktype | SOCK_CLOEXEC, at->ai_protocol);
        if (probe < 0) continue;
        const int yes = 1;
        ::setsockopt(probe, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // Each address is tried in turn. The last one's error is kept, and it is 0 when that
        // address bound.
        error = ::bind(probe, at->ai_addr, at->ai_addrlen) == 0 ? 0 : errno;
        ::close(probe);
        // The search stops at the first EACCES and reports it.
        if (error == EACCES) break;
    }
    ::freeaddrinfo(found);
    return error;
}

// The accept loop runs tasks at once: a task only hands its connection to the gate.
class HandOverQueue : public httplib::TaskQueue {
public:
    explicit HandOverQueue(std::function<void()> onIdle) : onIdle_(std::move(onIdle)) {}
    // The task runs on the accept thread itself and only passes the socket to the gate. So nothing
    // is left pending for shutdown to handle.
    void enqueue(std::function<void()> task) override { task(); }
    void shutdown() override {}
    // The accept loop calls this when it wakes with nothing to do. This is where a Stop asked for
    // before listening began is acted on.
    void on_idle() override { onIdle_(); }

private:
    std::function<void()> onIdle_;
};

}  // namespace

// cpp-httplib's server with the connection handling taken over: an accepted
// socket goes to the gate instead of a thread, and a worker has it answer
// one request read from a ConnectionStream.
class HttpServer::Listener : public httplib::Server {
public:
    explicit Listener(std::function<void(int)> onAccepted) : onAccepted_(std::move(onAccepted)) {}

    void Answer(httplib::Stream& stream) {
        bool closed = false;
        // Parses one request from the stream and answers it with the server's routes and handlers.
        process_request(stream, true, closed, nullptr);
    }

private:
    // Replaces cpp-httplib's per-socket serving: the socket is handed over and not closed here.
    // Serve gives it back to the gate's Close once the request is answered.
    bool process_and_close_socket(socket_t socket) override {
        onAccepted_(socket);
        return true;
    }

    std::function<void(int)> onAccepted_;
};

// Members are built in declaration order, so metrics_ and settings_ exist before convert_ takes
// references to them. The Listener's callback names gate_, which is built later; it is called only
// once the server listens, after construction.
HttpServer::HttpServer(ConversionService& service, HttpServerSettings settings, RequestLog& log)
    : service_(service),
      settings_(std::move(settings)),
      log_(log),
      convert_(service_, metrics_, settings_),
      server_(std::make_unique<Listener>([this](int socket) { gate_.Admit(socket); })),
      requestWorkers_(settings_.workers, settings_.waitingConnections, nullptr),
      probeWorkers_(settings_.probeWorkers, 64, nullptr),
      gate_(HeadLimits{settings_.maxHeadBytes, settings_.headTimeout,
                       std::min(settings_.headTimeout, settings_.readTimeout), settings_.maxHeadConnections},
            [this](ArrivedHead head) { Dispatch(std::move(head)); }) {
    SetUpLimits();
    SetUpRoutes();
}

// Stop comes first, so a drainer waiting out its delay wakes and can be joined; then the gate and
// both worker pools are shut down.
HttpServer::~HttpServer() {
    Stop();
    if (drainer_.joinable()) drainer_.join();
    gate_.Stop();
    requestWorkers_.shutdown();
    probeWorkers_.shutdown();
}

void HttpServer::SetUpLimits() {
    // cpp-httplib asks this factory for the accept loop's task queue.
    server_->new_task_queue = [this] {
        return new HandOverQueue([this] {
            if (stopRequested_.load()) server_->stop();
        });
    };
    // The accept loop looks up from its wait this often, so a stop asked for
    // before it began is seen.
    server_->set_idle_interval(std::chrono::milliseconds(100));
    // A backstop only: bodies are measured before they are read (BeforeRouting)
    // and while they are read (the /convert form).
    server_->set_payload_max_length(settings_.maxUploadBytes);
}

void HttpServer::Dispatch(ArrivedHead head) {
    // Copied before head is moved into the task, since a refusal still needs the socket.
    const int socket = head.socket;
    const bool probe = IsProbe(head.method, head.path);
    // mutable because Serve moves the head's bytes out.
    std::function<void()> task = [this, head = std::move(head)]() mutable { Serve(head); };
    // TryEnqueue fails when the pool's workers and waiting line are all taken. The client then
    // gets 503 with Retry-After from the gate, and no worker is used.
    if ((probe ? probeWorkers_ : requestWorkers_).TryEnqueue(task)) return;
    gate_.Refuse(socket, 503, "the server is busy: try again later", settings_.retryAfterSeconds);
}

void HttpServer::Serve(ArrivedHead& head) {
    // The stream starts with the bytes the gate already read, so the head is parsed from them. The
    // upload deadline counts from acceptance.
    ConnectionStream stream(head.socket, std::move(head.bytes), settings_.readTimeout,
                            head.accepted + settings_.uploadTimeout, settings_.writeTimeout);
    trace = {head.accepted, 0, &stream};
    try {
        server_->Answer(stream);
    } catch (...) {
        // The connection ends; the client sees it closed.
    }
    // Cleared before the socket is closed, so nothing of this request carries into the next one on
    // this thread.
    trace = {};
    gate_.Close(head.socket);
}

void HttpServer::SetUpRoutes() {
    server_->set_pre_routing_handler(
        [this](const httplib::Request& request, httplib::Response& response) { return BeforeRouting(request, response); });
    // For a client that sends Expect: 100-continue, the early checks run before the body is sent.
    // Returning a status other than 100 answers with that status instead.
    server_->set_expect_100_continue_handler([this](const httplib::Request& request, httplib::Response& response) {
        if (!trace.start) StartTrace();
        if (request.method == "POST" && request.path == "/convert" && convert_.RefuseEarly(request, response)) {
            return response.status;
        }
        return 100;
    });
    server_->Post("/convert", [this](const httplib::Request& request, httplib::Response& response,
                                     const httplib::ContentReader& reader) {
        // The stream pointer is copied out of the trace so the timeout test does not depend on the
        // trace's later state.
        const ConnectionStream* stream = trace.stream;
        const UploadClock clock{trace.start.value_or(std::chrono::steady_clock::now()),
                                [stream] { return stream && stream->TimedOut(); }};
        // The slides are kept for the log line that LogAnswer writes.
        trace.slides = convert_.Handle(request, response, reader, clock);
    });
    server_->Get("/health", [](const httplib::Request&, httplib::Response& response) {
        AnswerJson(response, 200, "status", "alive");
    });
    server_->Get("/ready", [this](const httplib::Request&, httplib::Response& response) {
        // Stopping is true from the start of a drain, so /ready fails while the server still
        // accepts connections.
        if (Stopping()) return AnswerError(response, 503, "the service is shutting down");
        if (!service_.Ready()) return AnswerError(response, 503, "no office process is up, or the queue is full");
        AnswerJson(response, 200, "status", "ready");
    });
    server_->Get("/metrics", [this](const httplib::Request&, httplib::Response& response) {
        response.set_content(metrics_.Exposition(service_.State()), "text/plain; version=0.0.4; charset=utf-8");
    });
    server_->Get("/version", [this](const httplib::Request&, httplib::Response& response) {
        AnswerJson(response, 200, "version", settings_.version);
    });
    server_->set_error_handler([](const httplib::Request&, httplib::Response& response) {
        // A route or BeforeRouting that already wrote a body keeps it. Otherwise a 404, for
        // example, gets the list of routes.
        if (response.body.empty()) AnswerError(response, response.status, ErrorText(response.status));
    });
    server_->set_exception_handler([](const httplib::Request&, httplib::Response& response,
                                      std::exception_ptr error) {
        std::string message = "the request failed";
        try {
            // An exception not derived from std::exception leaves the message plain.
            if (error) std::rethrow_exception(error);
        } catch (const std::exception& e) {
            message += std::string(": ") + e.what();
        } catch (...) {
        }
        AnswerError(response, 500, message);
    });
    server_->set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        LogAnswer(request, response);
    });
}

httplib::Server::HandlerResponse HttpServer::BeforeRouting(const httplib::Request& request,
                                                           httplib::Response& response) {
    using Result = httplib::Server::HandlerResponse;
    if (!trace.start) StartTrace();
    if (request.path == "/convert") {
        if (request.method == "POST") {
            // Handled means RefuseEarly has answered and the body is left unread. Unhandled lets
            // the /convert route read it.
            return convert_.RefuseEarly(request, response) ? Result::Handled : Result::Unhandled;
        }
        // Any other method on /convert gets 405 with the Allow header.
        response.set_header("Allow", "POST");
        AnswerError(response, 405, request.method + " /convert: only POST takes a presentation");
        return Result::Handled;
    }
    // Only /convert takes a body; any other is refused before it is read.
    if (HasBody(request)) {
        AnswerError(response, 400, request.method + " " + request.path + " takes no body");
        return Result::Handled;
    }
    return Result::Unhandled;
}

void HttpServer::LogAnswer(const httplib::Request& request, const httplib::Response& response) {
    const auto now = std::chrono::steady_clock::now();
    // A request with no start recorded logs 0 seconds. Slides are 0 for every request but a
    // converted /convert.
    const double seconds = trace.start ? std::chrono::duration<double>(now - *trace.start).count() : 0.0;
    log_.Write({request.method, request.path, response.status, response.body.size(), seconds, trace.slides});
}

int HttpServer::Bind(const ListenAddress& address) {
    // With port 0 the system chooses the port. The chosen port is returned, and a negative one
    // means failure.
    if (address.port == 0) {
        const int port = server_->bind_to_any_port(address.host);
        if (port < 0) throw ServeError("cannot listen on " + address.host + ": the address is not this machine's");
        return port;
    }
    if (!server_->bind_to_port(address.host, address.port)) {
        const int error = BindError(address.host, address.port);
        const std::string where = "cannot listen on " + ListenAddressText(address) + ": ";
        // Each known errno gets its own message; any other gets the general one.
        if (error == EACCES) {
            throw ServeError(where + "ports below 1024 need privileges (root or CAP_NET_BIND_SERVICE); "
                                     "choose a port of 1024 or more");
        }
        if (error == EADDRINUSE) throw ServeError(where + "the address is in use");
        if (error == EADDRNOTAVAIL) throw ServeError(where + "the address is not this machine's");
        throw ServeError(where + "the address is in use or not this machine's");
    }
    return address.port;
}

void HttpServer::Run() {
    // Skipped when Stop came before Run, so Run goes straight to the shutdown below.
    if (!stopRequested_.load()) server_->listen_after_bind();
    // No more connections come; the heads still arriving are cut off, and
    // the requests taken are answered before Run returns.
    gate_.Stop();
    requestWorkers_.shutdown();
    probeWorkers_.shutdown();
}

void HttpServer::Stop() {
    // Set first so that both the idle check and a waiting drainer see it.
    stopRequested_ = true;
    drainCut_.notify_all();
    server_->stop();
}

void HttpServer::Drain() {
    // A delay of zero or less means no drain: the server stops at once.
    if (settings_.drainDelay.count() <= 0) return Stop();
    std::lock_guard lock(drainMutex_);
    // A second Drain, or one after Stop, does nothing. The held mutex also keeps the drainer's
    // wait from starting until drainer_ is assigned.
    if (draining_.exchange(true) || stopRequested_.load()) return;
    drainer_ = std::thread([this] {
        std::unique_lock lock(drainMutex_);
        // Waits out the delay, or less when Stop notifies drainCut_. The predicate keeps a
        // spurious wake from stopping early.
        drainCut_.wait_for(lock, settings_.drainDelay, [this] { return stopRequested_.load(); });
        lock.unlock();
        Stop();
    });
}

}  // namespace slidemint
