// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <thread>

#include "app/serve/http_server.hpp"
#include "http_raw_client.hpp"
#include "http_scripted_service.hpp"

namespace slidemint {
namespace {

// 1 << 20 is 1,048,576 bytes (1 MiB). TestSettings uses it as the upload cap, and the chunked test
// sends 64 KiB more than this.
constexpr std::size_t kMaxUpload = 1 << 20;

// These settings hold unless a test overrides them. Tests check the Retry-After of 7 in their
// headers and the version 1.2.3 in /version's answer.
HttpServerSettings TestSettings() {
    HttpServerSettings settings;
    settings.maxUploadBytes = kMaxUpload;
    // Short, so that the slow-client tests end soon; no test measures them.
    settings.readTimeout = std::chrono::milliseconds(300);
    // The write limit is kept far longer than the read limit, so only the read side cuts off slow
    // clients.
    settings.writeTimeout = std::chrono::seconds(5);
    // Four workers; SlowHeadsLeaveTheWorkersToOthers opens three times this many idle connections.
    settings.workers = 4;
    settings.waitingConnections = 4;
    settings.retryAfterSeconds = 7;
    settings.version = "1.2.3";
    return settings;
}

// Each test calls Start itself, so it can change the settings first, or it builds the server by
// hand. TearDown undoes whatever of that was done.
class HttpServerTest : public ::testing::Test {
protected:
    // Binding to port 0 lets the system choose a free port; the port Bind returns is the one every
    // client below dials. Run blocks, so it gets its own thread.
    void Start(HttpServerSettings settings = TestSettings()) {
        logFile_ = std::tmpfile();
        log_ = std::make_unique<RequestLog>(logFile_);
        // The server is given service_ and *log_, so both must stay alive until server_ is reset
        // in TearDown.
        server_ = std::make_unique<HttpServer>(service_, settings, *log_);
        port_ = server_->Bind({"127.0.0.1", 0});
        serving_ = std::thread([this] { server_->Run(); });
    }
    void TearDown() override {
        // Stop must come before the join, or the join below would wait on a Run that never
        // returns.
        if (server_) server_->Stop();
        // The join is skipped when a test already joined serving_ itself, or ran Run on its own
        // thread and never started serving_.
        if (serving_.joinable()) serving_.join();
        server_.reset();
        // The file is closed only after the server that writes through it is gone.
        if (logFile_) std::fclose(logFile_);
    }
    // Each call makes a new client, so no test shares a kept-alive connection with another call.
    httplib::Client Client() const {
        httplib::Client client("127.0.0.1", port_);
        // Thirty seconds is far more than any answer here needs, so a lost answer fails the test
        // instead of hanging it.
        client.set_read_timeout(std::chrono::seconds(30));
        return client;
    }
    // Conversions always go to /convert as a multipart form, with extra headers such as
    // Authorization when given.
    httplib::Result PostForm(const httplib::MultipartFormDataItems& items, const httplib::Headers& headers = {}) {
        return Client().Post("/convert", headers, items);
    }
    // The log once it has at least `lines` lines: an answer's line is
    // written just after the answer is sent.
    std::string LogWithLines(long lines) {
        // The loop polls up to 3000 times, 10 ms apart, about 30 s in all. After that it returns
        // what is there, so the caller's check reports the short log.
        for (int tries = 0; tries < 3000; ++tries) {
            const std::string text = LogText();
            // For example, LogWithLines(2) returns as soon as two answer lines have been written.
            if (std::count(text.begin(), text.end(), '\n') >= lines) return text;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return LogText();
    }
    // The log writes through the same FILE. Flushing makes any buffered lines visible, and
    // rewinding makes each call read the whole file from the top.
    std::string LogText() {
        std::fflush(logFile_);
        std::rewind(logFile_);
        std::string text;
        // fgets stops at 511 bytes or a newline. Longer lines arrive in several pieces and are
        // joined, so the buffer size does not limit line length.
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, logFile_)) text += buffer;
        return text;
    }

    // The service records each request it gets (Requests), gives the answer set by Answer, and can
    // be held so a request stays in flight.
    ScriptedService service_;
    std::FILE* logFile_ = nullptr;
    std::unique_ptr<RequestLog> log_;
    std::unique_ptr<HttpServer> server_;
    std::thread serving_;
    int port_ = 0;
};

httplib::MultipartFormData Deck(const std::string& name = "Talk.ppt", const std::string& content = "deck") {
    return {"file", content, name, "application/vnd.ms-powerpoint"};
}

// The part has no file name and no content type, so the server reads it as an option, not a file.
httplib::MultipartFormData Field(const std::string& name, const std::string& value) {
    return {name, value, "", ""};
}

// The body is one line of JSON with an "error" member.
std::string ErrorOf(const std::string& body) {
    // The first newline must be the last byte, so the body is a single line.
    EXPECT_EQ(body.find('\n'), body.size() - 1) << body;
    // at throws when there is no "error" member, so a body without it fails the test instead of
    // giving an empty string.
    return nlohmann::json::parse(body).at("error").get<std::string>();
}

TEST_F(HttpServerTest, HealthReadyVersionAndMetricsAnswer) {
    Start();
    httplib::Client client = Client();
    auto health = client.Get("/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    EXPECT_EQ(nlohmann::json::parse(health->body)["status"], "alive");
    EXPECT_EQ(nlohmann::json::parse(client.Get("/version")->body)["version"], "1.2.3");
    EXPECT_EQ(client.Get("/ready")->status, 200);
    // Readiness is read from the service on each probe, so the next /ready turns 503 with no
    // restart.
    service_.SetReady(false);
    auto notReady = client.Get("/ready");
    EXPECT_EQ(notReady->status, 503);
    EXPECT_FALSE(ErrorOf(notReady->body).empty());
    ServiceState state;
    // The metrics come from the service state at request time: queued 2 becomes
    // slidemint_queue_length 2.
    state.queued = 2;
    service_.SetState(state);
    auto metrics = client.Get("/metrics");
    EXPECT_EQ(metrics->status, 200);
    // rfind(text, 0) == 0 tests for a prefix. The type must start with the text exposition format
    // and may carry more, such as a charset.
    EXPECT_EQ(metrics->get_header_value("Content-Type").rfind("text/plain; version=0.0.4", 0), 0u);
    // The leading newline makes the match a whole line, not the tail of a longer metric name.
    EXPECT_NE(metrics->body.find("\nslidemint_queue_length 2\n"), std::string::npos) << metrics->body;
    auto missing = client.Get("/nothing");
    EXPECT_EQ(missing->status, 404);
    EXPECT_FALSE(ErrorOf(missing->body).empty());
}

TEST_F(HttpServerTest, ConvertAnswersThePdfNamedAfterTheDeck) {
    Start();
    httplib::Client client = Client();
    // The file name carries folders and two dots. The options are sent as separate text fields.
    auto answer = client.Post("/convert", httplib::MultipartFormDataItems{
                                              Deck("../../secret/Talk.v2.pptx"), Field("quality", "high"),
                                              Field("toc", "on"), Field("author", "Ana")});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->get_header_value("Content-Type"), "application/pdf");
    // Everything from the first dot onward is dropped, so "Talk.v2.pptx" gives "Talk.pdf". The
    // folders are dropped too.
    EXPECT_EQ(answer->get_header_value("Content-Disposition"), "attachment; filename=\"Talk.pdf\"");
    EXPECT_EQ(answer->body, "%PDF-1.4 scripted\n");
    const std::vector<ServiceRequest> requests = service_.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // The client's folders never reach the service.
    EXPECT_EQ(requests[0].fileName, "Talk.v2.pptx");
    EXPECT_EQ(requests[0].content, "deck");
    // "high" arrives as qualityIndex 1 and "on" as addToc true.
    EXPECT_EQ(requests[0].options.qualityIndex, 1);
    EXPECT_TRUE(requests[0].options.addToc);
    EXPECT_EQ(requests[0].options.author, "Ana");

    const std::string metrics = client.Get("/metrics")->body;
    EXPECT_NE(metrics.find("slidemint_requests_total{outcome=\"converted\"} 1\n"), std::string::npos);
    // The scripted conversion reports 3 slides, and each slide is observed once in the per-slide
    // histogram.
    EXPECT_NE(metrics.find("slidemint_slide_seconds_count 3\n"), std::string::npos);
    // Two lines are expected: one for the POST and one for the /metrics GET.
    const std::string log = LogWithLines(2);
    // 18 bytes is the length of "%PDF-1.4 scripted\n".
    EXPECT_NE(log.find("POST /convert 200 18 bytes "), std::string::npos) << log;
    EXPECT_NE(log.find(" s 3 slides\n"), std::string::npos) << log;
}

// Each row gives a label for failure output, the form parts to send, the expected status, and text
// the error must contain.
struct RefusedRequest {
    const char* what;
    httplib::MultipartFormDataItems items;
    int status;
    const char* message;  // part of the error text
};

TEST_F(HttpServerTest, BadFormsAreRefusedBeforeTheService) {
    Start();
    // Faults in the form itself give 400. A file judged by its name or size gives 422. The service
    // is never asked in any of these cases.
    const RefusedRequest cases[] = {
        {"no file", {Field("toc", "1")}, 400, "no file part"},
        {"two files", {Deck("a.ppt"), Deck("b.ppt")}, 400, "2 file parts"},
        {"unknown option", {Deck(), Field("colour", "red")}, 400, "unknown field colour"},
        {"bad value", {Deck(), Field("quality", "ultra")}, 400, "quality"},
        {"not a presentation", {Deck("notes.txt")}, 422, "not a presentation"},
        {"empty file", {Deck("Talk.ppt", "")}, 422, "empty"},
    };
    for (const RefusedRequest& request : cases) {
        auto answer = PostForm(request.items);
        ASSERT_TRUE(answer) << request.what;
        EXPECT_EQ(answer->status, request.status) << request.what;
        EXPECT_EQ(answer->get_header_value("Content-Type"), "application/json") << request.what;
        EXPECT_NE(ErrorOf(answer->body).find(request.message), std::string::npos) << answer->body;
    }
    // A plain body that is not multipart gets a 400 whose error mentions multipart.
    auto plain = Client().Post("/convert", "deck", "application/octet-stream");
    EXPECT_EQ(plain->status, 400);
    EXPECT_NE(ErrorOf(plain->body).find("multipart"), std::string::npos);
    EXPECT_TRUE(service_.Requests().empty());
}

TEST_F(HttpServerTest, TheServicesOutcomesBecomeStatuses) {
    Start();
    struct Case {
        ServiceOutcome outcome;
        int status;
        bool retryAfter;
    };
    // Only the outcomes that say "try later" (429, and 503 for both deadline and shutdown) carry
    // Retry-After with the configured 7. get_header_value gives "" when the header is absent.
    for (const Case c : {Case{ServiceOutcome::QueueFull, 429, true}, Case{ServiceOutcome::DeadlineExceeded, 503, true},
                         Case{ServiceOutcome::ShuttingDown, 503, true},
                         Case{ServiceOutcome::NotPresentation, 422, false}, Case{ServiceOutcome::Failed, 500, false}}) {
        // Answer sets the service's next result: the outcome and an error text, with the other
        // fields zero.
        service_.Answer({c.outcome, "", "the office refused it", 0, 0, 0});
        auto answer = PostForm({Deck()});
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, c.status);
        EXPECT_EQ(answer->get_header_value("Retry-After"), c.retryAfter ? "7" : "");
        EXPECT_FALSE(ErrorOf(answer->body).empty());
    }
    const std::string metrics = Client().Get("/metrics")->body;
    // Each outcome is counted once under its own label.
    EXPECT_NE(metrics.find("slidemint_requests_total{outcome=\"queue_full\"} 1\n"), std::string::npos);
    EXPECT_NE(metrics.find("slidemint_requests_total{outcome=\"not_presentation\"} 1\n"), std::string::npos);
}

TEST_F(HttpServerTest, ATokenFileAsksEveryConversionForTheToken) {
    HttpServerSettings settings = TestSettings();
    settings.token = "s3cret";
    Start(settings);
    // The cases are no header, a last letter in the wrong case, and a one-byte-short prefix. Each
    // is refused with 401.
    for (const httplib::Headers& headers :
         {httplib::Headers{}, httplib::Headers{{"Authorization", "Bearer s3creT"}},
          httplib::Headers{{"Authorization", "Bearer s3cre"}}}) {
        auto refused = PostForm({Deck()}, headers);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 401);
        EXPECT_EQ(refused->get_header_value("WWW-Authenticate"), "Bearer");
        EXPECT_FALSE(ErrorOf(refused->body).empty());
    }
    // Refused requests never reach the service.
    EXPECT_TRUE(service_.Requests().empty());
    EXPECT_EQ(PostForm({Deck()}, {{"Authorization", "Bearer s3cret"}})->status, 200);
    // The token guards conversions only; /health answers without it.
    EXPECT_EQ(Client().Get("/health")->status, 200);
}

// The answer comes while the client still holds the whole body back.
TEST_F(HttpServerTest, ABodyPastTheCapIsRefusedBeforeItIsSent) {
    Start();
    RawClient client(port_);
    ASSERT_TRUE(client.Connected());
    // The declared length is ten billion bytes, over 9,500 times the 1 MiB cap, and none of it is
    // sent.
    client.Send("POST /convert HTTP/1.1\r\nHost: x\r\nContent-Type: multipart/form-data; boundary=b\r\n"
                "Content-Length: 10000000000\r\n\r\n");
    // The 413 has to come from the head alone, because the body never arrives.
    const std::string answer = client.ReadAnswer();
    EXPECT_EQ(answer.rfind("HTTP/1.1 413", 0), 0u) << answer;
    EXPECT_NE(answer.find("{\"error\": "), std::string::npos) << answer;
    // What the client sends after it is the body, never a request of its own.
    client.Send("GET /health HTTP/1.1\r\nHost: x\r\n\r\n");
    bool closed = false;
    // Nothing more is read before the server closes, so the GET gets no answer.
    EXPECT_EQ(client.ReadUntilClosed(closed), "");
    EXPECT_TRUE(closed);
    EXPECT_TRUE(service_.Requests().empty());
}

// Without a declared length, reading stops soon after the cap.
TEST_F(HttpServerTest, AChunkedBodyPastTheCapIsCutOff) {
    Start();
    RawClient client(port_);
    // The part holds kMaxUpload + 65,536 bytes of 'x' after its head: 1,114,112 bytes of content.
    const std::string part = "--b\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a.ppt\"\r\n\r\n" +
                             std::string(kMaxUpload + (64 << 10), 'x');
    char size[32];
    // Chunked encoding writes each chunk's size in hex. The whole part goes as one chunk, with no
    // closing chunk or boundary.
    std::snprintf(size, sizeof size, "%zx\r\n", part.size());
    client.Send("POST /convert HTTP/1.1\r\nHost: x\r\nContent-Type: multipart/form-data; boundary=b\r\n"
                "Transfer-Encoding: chunked\r\n\r\n" + std::string(size) + part);
    const std::string answer = client.ReadAnswer();
    // Only the first 200 bytes are printed, so a failure does not dump a megabyte.
    EXPECT_EQ(answer.rfind("HTTP/1.1 413", 0), 0u) << answer.substr(0, 200);
    EXPECT_TRUE(service_.Requests().empty());
}

TEST_F(HttpServerTest, AClientThatStopsSendingIsCutOff) {
    Start();
    // One request stops in the middle of a header name. The other declares 1000 body bytes and
    // sends only a few. The 300 ms read limit must close both.
    const std::string halves[] = {
        "POST /convert HTTP/1.1\r\nHost: x\r\nContent-Ty",
        "POST /convert HTTP/1.1\r\nHost: x\r\nContent-Type: multipart/form-data; boundary=b\r\n"
        "Content-Length: 1000\r\n\r\n--b\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a.ppt\"\r\n\r\nxx",
    };
    for (const std::string& half : halves) {
        RawClient client(port_);
        client.Send(half);
        bool closed = false;
        client.ReadUntilClosed(closed);
        EXPECT_TRUE(closed) << half;
    }
    EXPECT_TRUE(service_.Requests().empty());
}

TEST_F(HttpServerTest, StopFinishesTheRequestInFlightAndTakesNoMore) {
    Start();
    // While held, the service takes the request but does not answer until Release.
    service_.Hold();
    int status = 0;
    std::string body;
    std::thread client([&] {
        auto answer = PostForm({Deck()});
        if (answer) {
            status = answer->status;
            body = answer->body;
        }
    });
    // Waiting here makes the request truly in flight when Stop is called.
    service_.WaitForRequests(1);
    server_->Stop();
    // After Stop, new connections are refused at once, even while a request is still running.
    EXPECT_FALSE(RawClient(port_).Connected());
    // Released, the held conversion finishes and its client still gets the full PDF.
    service_.Release();
    client.join();
    // serving_ is joined here, so TearDown's joinable check skips it.
    serving_.join();
    EXPECT_EQ(status, 200);
    EXPECT_EQ(body, "%PDF-1.4 scripted\n");
}

TEST_F(HttpServerTest, StopBeforeRunEndsRunAtOnce) {
    logFile_ = std::tmpfile();
    log_ = std::make_unique<RequestLog>(logFile_);
    server_ = std::make_unique<HttpServer>(service_, TestSettings(), *log_);
    port_ = server_->Bind({"127.0.0.1", 0});
    // Stop is called before Run has started.
    server_->Stop();
    // Run must see the earlier Stop and return at once; otherwise this test never ends.
    server_->Run();
}

TEST_F(HttpServerTest, TheLogHasOneLinePerRequest) {
    Start();
    Client().Get("/health");
    RawClient client(port_);
    // The raw target holds an encoded line break and a second request line.
    client.Send("GET /a%0AGET%20/forged HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(client.ReadAnswer().rfind("HTTP/1.1 404", 0), 0u);
    const std::string log = LogWithLines(2);
    EXPECT_NE(log.find("GET /health 200 "), std::string::npos) << log;
    // The path is logged as sent, still encoded, so the break does not split the entry.
    EXPECT_NE(log.find("GET /a%0AGET%20/forged 404 "), std::string::npos) << log;
    // Exactly two lines: the injected text made no third.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
}

// Clients that send their heads slowly hold no worker: with every worker's
// worth of them connected, the probes and a conversion are answered, and
// the slow clients are still connected when they are.
TEST_F(HttpServerTest, SlowHeadsLeaveTheWorkersToOthers) {
    HttpServerSettings settings = TestSettings();
    // Both limits are long, so no slow client is cut off while the probes run.
    settings.readTimeout = std::chrono::seconds(60);
    settings.headTimeout = std::chrono::seconds(60);
    Start(settings);
    std::vector<std::unique_ptr<RawClient>> slow;
    // Twelve connections: three times the four workers, and three times the four waiting
    // connections too.
    for (std::size_t k = 0; k < 3 * settings.workers; ++k) {
        slow.push_back(std::make_unique<RawClient>(port_));
        ASSERT_TRUE(slow.back()->Connected());
        // Odd k sends a full request line and Host but never the blank line that ends the head.
        // Even k stops in the middle of a header name.
        slow.back()->Send(k % 2 ? "GET /health HTTP/1.1\r\nHost: x\r\n" : "POST /convert HTTP/1.1\r\nHo");
    }
    httplib::Client client = Client();
    for (const char* probe : {"/health", "/ready", "/metrics", "/version"}) {
        auto answer = client.Get(probe);
        ASSERT_TRUE(answer) << probe;
        EXPECT_EQ(answer->status, 200) << probe;
    }
    auto converted = PostForm({Deck()});
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->status, 200);
    // No slow client was answered or closed while the others were served.
    for (auto& client : slow) EXPECT_TRUE(client->StillOpenAndSilent());
}

// The head as a whole has a time limit, however steadily its bytes come.
TEST_F(HttpServerTest, AHeadNotCompleteInTimeIsCutOffWith408) {
    HttpServerSettings settings = TestSettings();
    settings.readTimeout = std::chrono::seconds(60);
    // The read limit is 60 s but the head limit is 1 s, so only the head limit can end this
    // request.
    settings.headTimeout = std::chrono::seconds(1);
    Start(settings);
    RawClient client(port_);
    std::thread trickle([&] {
        // The gaps between pieces are 20 ms, far under the 60 s read limit, so each read succeeds
        // while the head as a whole overruns.
        client.Trickle("GET /health HTTP/1.1\r\n" + std::string(100000, 'X'), std::chrono::milliseconds(20));
    });
    bool closed = false;
    const std::string answer = client.ReadUntilClosed(closed);
    trickle.join();
    EXPECT_TRUE(closed);
    EXPECT_EQ(answer.rfind("HTTP/1.1 408", 0), 0u) << answer;
    // The error text names the configured limit, 1 s.
    EXPECT_NE(answer.find("{\"error\": \"the request's head was not complete within 1 s\"}"), std::string::npos)
        << answer;
}

// A head past its size limit is refused before any of it is looked at (the
// token included), and the connection is read to its end so that the
// client reads the answer.
TEST_F(HttpServerTest, FourMegabytesOfHeadersAreRefusedWith431) {
    HttpServerSettings settings = TestSettings();
    settings.token = "s3cret";
    Start(settings);
    // Each filler line is 1012 bytes. The loop stops at the first size of at least 4 MiB.
    std::string head = "POST /convert HTTP/1.1\r\nHost: x\r\n";
    while (head.size() < (4u << 20)) head += "X-Filler: " + std::string(1000, 'a') + "\r\n";
    RawClient client(port_);
    // The send runs on its own thread: the server answers early and stops reading, so a blocked
    // send must not keep ReadAnswer from running.
    std::thread sender([&] { client.Send(head); });
    const std::string answer = client.ReadAnswer();
    sender.join();
    EXPECT_EQ(answer.rfind("HTTP/1.1 431", 0), 0u) << answer.substr(0, 200);
    // The limit is 64 KiB, one sixty-fourth of what is sent.
    EXPECT_NE(answer.find("larger than 64 KiB"), std::string::npos) << answer;
    EXPECT_TRUE(service_.Requests().empty());
    // The server still serves other clients after the refusal.
    auto health = Client().Get("/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
}

TEST_F(HttpServerTest, ABodyThatStallsIsCountedAsATimedOutUpload) {
    Start();
    RawClient client(port_);
    // Only a couple of the 1000 declared bytes are sent, so the 300 ms read limit ends the upload.
    client.Send("POST /convert HTTP/1.1\r\nHost: x\r\nContent-Type: multipart/form-data; boundary=b\r\n"
                "Content-Length: 1000\r\n\r\n--b\r\nContent-Disposition: form-data; name=\"file\"; "
                "filename=\"a.ppt\"\r\n\r\nxx");
    const std::string answer = client.ReadAnswer();
    EXPECT_EQ(answer.rfind("HTTP/1.1 408", 0), 0u) << answer;
    // find and rfind agree only when the header appears at most once.
    EXPECT_EQ(answer.find("Connection: close"), answer.rfind("Connection: close")) << "said once: " << answer;
    const std::string metrics = Client().Get("/metrics")->body;
    EXPECT_NE(metrics.find("slidemint_requests_total{outcome=\"upload_timeout\"} 1\n"), std::string::npos);
    // The stall is counted only as upload_timeout; bad_request stays 0.
    EXPECT_NE(metrics.find("slidemint_requests_total{outcome=\"bad_request\"} 0\n"), std::string::npos);
    EXPECT_TRUE(service_.Requests().empty());
}

TEST_F(HttpServerTest, ConvertTakesOnlyPost) {
    Start();
    for (const char* method : {"GET", "PUT", "DELETE"}) {
        RawClient client(port_);
        // Each request is a head with no body; the method alone decides the answer.
        client.Send(std::string(method) + " /convert HTTP/1.1\r\nHost: x\r\n\r\n");
        const std::string answer = client.ReadAnswer();
        EXPECT_EQ(answer.rfind("HTTP/1.1 405", 0), 0u) << method << ": " << answer;
        // The 405 names POST as the only allowed method.
        EXPECT_NE(answer.find("\r\nAllow: POST\r\n"), std::string::npos) << answer;
    }
}

// While it drains the server says it is not ready but still converts.
TEST_F(HttpServerTest, DrainKeepsTakingRequestsWhileReadySays503) {
    HttpServerSettings settings = TestSettings();
    // A 600 s drain cannot end by itself during the test, so Stop is what ends it.
    settings.drainDelay = std::chrono::seconds(600);
    Start(settings);
    server_->Drain();
    httplib::Client client = Client();
    EXPECT_EQ(client.Get("/ready")->status, 503);
    EXPECT_EQ(client.Get("/health")->status, 200);
    auto converted = PostForm({Deck()});
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->status, 200);
    server_->Stop();  // cuts the drain short
    serving_.join();
    // After Stop, even a draining server takes no new connection.
    EXPECT_FALSE(RawClient(port_).Connected());
}

}  // namespace
}  // namespace slidemint
