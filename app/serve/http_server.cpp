#include "app/serve/http_server.hpp"

#include <chrono>
#include <exception>
#include <optional>

#include "app/serve/bounded_task_queue.hpp"
#include "app/serve/http_answers.hpp"
#include "app/serve/serve_error.hpp"

namespace slidemint {

namespace {

// What the log line needs of the request a connection's thread answers:
// a connection is served by one thread, one request after another.
struct RequestTrace {
    std::optional<std::chrono::steady_clock::time_point> start;
    int slides = 0;
};
thread_local RequestTrace trace;

void StartTrace() { trace = {std::chrono::steady_clock::now(), 0}; }

bool HasBody(const httplib::Request& request) {
    const std::string length = request.get_header_value("Content-Length");
    return request.has_header("Transfer-Encoding") || (!length.empty() && length != "0");
}

const char* ErrorText(int status) {
    switch (status) {
        case 400: return "the request cannot be read";
        case 404: return "no such route: POST /convert, GET /health, /ready, /metrics or /version";
        case 413: return "the request is too large";
        case 414: return "the request's path is too long";
        default: return "the request failed";
    }
}

}  // namespace

HttpServer::HttpServer(ConversionService& service, HttpServerSettings settings, RequestLog& log)
    : service_(service), settings_(std::move(settings)), log_(log), convert_(service_, metrics_, settings_) {
    SetUpLimits();
    SetUpRoutes();
}

HttpServer::~HttpServer() { Stop(); }

void HttpServer::SetUpLimits() {
    server_.new_task_queue = [this] {
        return new BoundedTaskQueue(settings_.workers, settings_.waitingConnections, [this] {
            if (stopRequested_.load()) server_.stop();
        });
    };
    server_.set_read_timeout(settings_.readTimeout);
    server_.set_write_timeout(settings_.writeTimeout);
    // One request per connection. A worker thread serves a connection for
    // its whole life, so an idle kept-alive connection would hold a worker;
    // and an answer given before the body was read (401, 413) must end the
    // connection, or the unread body would be read as the next request.
    server_.set_keep_alive_max_count(1);
    // The accept loop looks up from its wait this often, so a stop asked for
    // before it began is seen.
    server_.set_idle_interval(std::chrono::milliseconds(100));
    // A backstop only: bodies are measured before they are read (BeforeRouting)
    // and while they are read (the /convert form).
    server_.set_payload_max_length(settings_.maxUploadBytes);
}

void HttpServer::SetUpRoutes() {
    server_.set_pre_routing_handler(
        [this](const httplib::Request& request, httplib::Response& response) { return BeforeRouting(request, response); });
    server_.set_expect_100_continue_handler([this](const httplib::Request& request, httplib::Response& response) {
        StartTrace();
        if (request.method == "POST" && request.path == "/convert" && convert_.RefuseEarly(request, response)) {
            return response.status;
        }
        return 100;
    });
    server_.Post("/convert", [this](const httplib::Request& request, httplib::Response& response,
                                    const httplib::ContentReader& reader) {
        trace.slides = convert_.Handle(request, response, reader);
    });
    server_.Get("/health", [](const httplib::Request&, httplib::Response& response) {
        AnswerJson(response, 200, "status", "alive");
    });
    server_.Get("/ready", [this](const httplib::Request&, httplib::Response& response) {
        if (stopRequested_.load()) return AnswerError(response, 503, "the service is shutting down");
        if (!service_.Ready()) return AnswerError(response, 503, "no office process is up, or the queue is full");
        AnswerJson(response, 200, "status", "ready");
    });
    server_.Get("/metrics", [this](const httplib::Request&, httplib::Response& response) {
        response.set_content(metrics_.Exposition(service_.State()), "text/plain; version=0.0.4; charset=utf-8");
    });
    server_.Get("/version", [this](const httplib::Request&, httplib::Response& response) {
        AnswerJson(response, 200, "version", settings_.version);
    });
    server_.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (response.body.empty()) AnswerError(response, response.status, ErrorText(response.status));
    });
    server_.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr error) {
        std::string message = "the request failed";
        try {
            if (error) std::rethrow_exception(error);
        } catch (const std::exception& e) {
            message += std::string(": ") + e.what();
        } catch (...) {
        }
        AnswerError(response, 500, message);
        CloseAfterAnswer(response);
    });
    server_.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        LogAnswer(request, response);
    });
}

httplib::Server::HandlerResponse HttpServer::BeforeRouting(const httplib::Request& request,
                                                           httplib::Response& response) {
    using Result = httplib::Server::HandlerResponse;
    if (!trace.start) StartTrace();
    if (request.method == "POST" && request.path == "/convert") {
        return convert_.RefuseEarly(request, response) ? Result::Handled : Result::Unhandled;
    }
    // Only /convert takes a body; any other is refused before it is read.
    if (HasBody(request)) {
        AnswerError(response, 400, request.method + " " + request.path + " takes no body");
        CloseAfterAnswer(response);
        return Result::Handled;
    }
    return Result::Unhandled;
}

void HttpServer::LogAnswer(const httplib::Request& request, const httplib::Response& response) {
    const auto now = std::chrono::steady_clock::now();
    const double seconds = trace.start ? std::chrono::duration<double>(now - *trace.start).count() : 0.0;
    log_.Write({request.method, request.path, response.status, response.body.size(), seconds, trace.slides});
    trace = {};
}

int HttpServer::Bind(const ListenAddress& address) {
    if (address.port == 0) {
        const int port = server_.bind_to_any_port(address.host);
        if (port < 0) throw ServeError("cannot listen on " + address.host + ": the address is not this machine's");
        return port;
    }
    if (!server_.bind_to_port(address.host, address.port)) {
        throw ServeError("cannot listen on " + ListenAddressText(address) +
                         ": the address is in use or not this machine's");
    }
    return address.port;
}

void HttpServer::Run() {
    if (stopRequested_.load()) return;
    server_.listen_after_bind();
}

void HttpServer::Stop() {
    stopRequested_ = true;
    server_.stop();
}

}  // namespace slidemint
