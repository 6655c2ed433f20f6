// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <chrono>
#include <functional>

#include <httplib.h>

#include "app/serve/conversion_service.hpp"
#include "app/serve/http_server_settings.hpp"
#include "app/serve/service_metrics.hpp"

namespace slidemint {

// When a request began (its connection's acceptance), and whether its
// connection ran out of time while the body was read.
struct UploadClock {
    std::chrono::steady_clock::time_point start;
    std::function<bool()> timedOut;
};

// POST /convert: a multipart form with one presentation and the conversion
// options as fields; answers with the PDF or a JSON error.
class ConvertRoute {
public:
    ConvertRoute(ConversionService& service, ServiceMetrics& metrics, const HttpServerSettings& settings);

    // Checks what can be checked before the body is read: the token (401),
    // the declared length (413) and the form's type (400). True when it has
    // answered; the body is then left unread and the connection closed.
    bool RefuseEarly(const httplib::Request& request, httplib::Response& response);

    // Reads the form, storing the file in a request folder of its own as it
    // arrives, converts and answers. Returns the slides converted.
    int Handle(const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& reader,
               const UploadClock& clock);

private:
    void AnswerResult(const ServiceResult& result, const std::string& clientName, httplib::Response& response);
    void Refuse(httplib::Response& response, RequestOutcome outcome, int status, const std::string& message);

    ConversionService& service_;
    ServiceMetrics& metrics_;
    const HttpServerSettings& settings_;
};

}  // namespace slidemint
