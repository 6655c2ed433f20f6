// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/serve/convert_route.hpp"

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "app/file_search/presentation_files.hpp"
#include "app/serve/content_disposition.hpp"
#include "app/serve/form_options.hpp"
#include "app/serve/http_answers.hpp"
#include "app/serve/access_token.hpp"
#include "app/serve/request_error.hpp"
#include "app/serve/request_folder.hpp"
#include "app/serve/upload_form.hpp"

namespace slidemint {

namespace {

// Maps a RequestError's status to the outcome counted in the metrics. 400 and any status not
// listed count as BadRequest, so a RequestError(408) counts as UploadTimeout and one of 405 as
// BadRequest.
RequestOutcome OutcomeOfStatus(int status) {
    switch (status) {
        case 401: return RequestOutcome::Unauthorized;
        case 408: return RequestOutcome::UploadTimeout;
        case 413: return RequestOutcome::TooLarge;
        case 422: return RequestOutcome::NotPresentation;
        case 500: return RequestOutcome::Failed;
        default: return RequestOutcome::BadRequest;
    }
}

// The declared body length, or nothing when none is declared; throws
// RequestError for a length that is not a number.
std::optional<unsigned long long> DeclaredLength(const httplib::Request& request) {
    // A request without the header, a chunked body for instance, passes here. Its size is then
    // bounded only while it is read, by the UploadLimits in Handle.
    if (!request.has_header("Content-Length")) return std::nullopt;
    const std::string text = request.get_header_value("Content-Length");
    char* end = nullptr;
    errno = 0;
    const unsigned long long length = std::strtoull(text.c_str(), &end, 10);
    // strtoull takes a leading minus and wraps it, and stops at the first non-digit. So the text
    // must be wholly consumed, must not start with '-' and must not overflow: "12ab", "-1" and a
    // 30-digit value are all answered 400.
    if (text.empty() || *end != '\0' || text[0] == '-' || errno == ERANGE) {
        throw RequestError(400, "the Content-Length is not a number");
    }
    return length;
}

// The client's name without a folder part: all the service is told.
std::string BaseNameOf(const std::string& clientName) {
    // Both separators are looked for, so "C:\\talks\\deck.pptx" and "talks/deck.pptx" both give
    // "deck.pptx". A name ending in a separator gives an empty string.
    const std::size_t folderEnd = clientName.find_last_of("/\\");
    return folderEnd == std::string::npos ? clientName : clientName.substr(folderEnd + 1);
}

// Refuses with 422 only an empty file or a name whose extension IsPresentationFile rejects. A name
// with no dot at all passes, and the service's own NotPresentation outcome is then the check.
void CheckIsPresentation(const UploadedFile& file) {
    if (file.size == 0) throw RequestError(422, "the file is empty");
    const std::string name = BaseNameOf(file.clientName);
    if (name.find('.') != std::string::npos && !IsPresentationFile(name)) {
        throw RequestError(422, "the file is not a presentation (" + PresentationMask() + ")");
    }
}

}  // namespace

ConvertRoute::ConvertRoute(ConversionService& service, ServiceMetrics& metrics, const HttpServerSettings& settings)
    : service_(service), metrics_(metrics), settings_(settings) {}

// Returns false when every check passes, so routing goes on and Handle reads the body.
bool ConvertRoute::RefuseEarly(const httplib::Request& request, httplib::Response& response) {
    try {
        // The token is checked first, so a request that is both unauthorized and too large is
        // answered 401. An empty configured token turns this check off.
        if (!settings_.token.empty() &&
            !AuthorizationShowsToken(request.get_header_value("Authorization"), settings_.token)) {
            // Set before the throw and kept, since AnswerError writes only the status and the
            // body.
            response.set_header("WWW-Authenticate", "Bearer");
            throw RequestError(401, "a valid token is needed (Authorization: Bearer TOKEN)");
        }
        const std::optional<unsigned long long> length = DeclaredLength(request);
        // A length equal to maxUploadBytes is allowed; one byte more is refused.
        if (length && *length > settings_.maxUploadBytes) {
            throw RequestError(413, "the upload is larger than " + std::to_string(settings_.maxUploadBytes) + " bytes");
        }
        if (!request.is_multipart_form_data()) {
            throw RequestError(400, "the request is not a multipart form (multipart/form-data)");
        }
    } catch (const RequestError& error) {
        Refuse(response, OutcomeOfStatus(error.Status()), error.Status(), error.what());
        return true;
    }
    return false;
}

int ConvertRoute::Handle(const httplib::Request& /*request*/, httplib::Response& response,
                         const httplib::ContentReader& reader, const UploadClock& clock) {
    // Declared outside the try so the folder, and the upload stored in it, are still there while
    // service_.Convert runs. work.folder points into it.
    ServiceRequest work;
    std::optional<RequestFolder> folder;
    try {
        try {
            // A failure to make the folder becomes a RequestError of 500 carrying the reason's
            // text.
            folder.emplace(settings_.workFolder);
        } catch (const std::exception& error) {
            throw RequestError(500, error.what());
        }
        RequestFile upload(*folder, "upload");
        // The deadline counts from the connection's acceptance, not from now, so time spent on the
        // head uses up part of uploadTimeout.
        const UploadLimits limits{settings_.maxUploadBytes, clock.start + settings_.uploadTimeout};
        UploadForm form;
        try {
            // Each chunk of the file part is appended to the request file as it arrives. A false
            // return from Append is handed back to the form reader.
            form = ReadUploadForm(reader, limits, [&upload](const char* data, std::size_t length) {
                return upload.Append(data, length);
            });
        } catch (const RequestError& error) {
            // A body that stopped coming, or came too slowly for the deadline.
            if (error.Status() == 408 || (error.Status() == 400 && clock.timedOut && clock.timedOut())) {
                throw RequestError(408, "the upload was not complete within the request's time limit or "
                                        "stalled: no data for the read timeout");
            }
            // Every other refusal keeps its status and reaches the outer catch.
            throw;
        }
        if (!upload.Close()) throw RequestError(500, "the upload cannot be stored");
        // Options are parsed before the file is judged, so a bad field is answered 400 even when
        // the file would also be refused.
        work.options = OptionsFromForm(form.fields);
        CheckIsPresentation(form.file);
        work.fileName = BaseNameOf(form.file.clientName);
        work.folder = &*folder;
        // The service gets the file's name inside the folder. The client's base name is kept for
        // the answer's Content-Disposition.
        work.storedFile = "upload";
        work.arrival = clock.start;
    } catch (const RequestError& error) {
        Refuse(response, OutcomeOfStatus(error.Status()), error.Status(), error.what());
        // Returns 0 slides, so the log line of a refused request shows none.
        return 0;
    } catch (const std::exception& error) {
        Refuse(response, RequestOutcome::Failed, 500, error.what());
        return 0;
    }
    // The conversion runs outside the try: its result, not an exception, tells how it went.
    const ServiceResult result = service_.Convert(work);
    AnswerResult(result, work.fileName, response);
    // Only a converted request reports slides; the caller logs this number.
    return result.outcome == ServiceOutcome::Converted ? result.slides : 0;
}

void ConvertRoute::AnswerResult(const ServiceResult& result, const std::string& clientName,
                                httplib::Response& response) {
    const std::string retryAfter = std::to_string(settings_.retryAfterSeconds);
    switch (result.outcome) {
        case ServiceOutcome::Converted:
            metrics_.CountRequest(RequestOutcome::Converted);
            metrics_.ObserveConversion(result.seconds, result.slides);
            response.status = 200;
            response.set_header("Content-Disposition", PdfContentDisposition(clientName));
            response.set_content(result.pdf, "application/pdf");
            return;
        // Only QueueFull, DeadlineExceeded and ShuttingDown carry Retry-After, set to the
        // configured seconds before Refuse writes the status and body.
        case ServiceOutcome::QueueFull:
            response.set_header("Retry-After", retryAfter);
            Refuse(response, RequestOutcome::QueueFull, 429, "the queue is full: try again later");
            return;
        case ServiceOutcome::DeadlineExceeded:
            response.set_header("Retry-After", retryAfter);
            Refuse(response, RequestOutcome::DeadlineExceeded, 503,
                   "the conversion was not done within the request's time limit");
            return;
        case ServiceOutcome::ShuttingDown:
            response.set_header("Retry-After", retryAfter);
            Refuse(response, RequestOutcome::ShuttingDown, 503, "the service is shutting down");
            return;
        case ServiceOutcome::NotPresentation:
            Refuse(response, RequestOutcome::NotPresentation, 422,
                   result.error.empty() ? "the file is not a presentation the office can open" : result.error);
            return;
        // Failed leaves the switch, as would any outcome not listed. It is answered 500 below,
        // with the service's error text when there is one.
        case ServiceOutcome::Failed: break;
    }
    Refuse(response, RequestOutcome::Failed, 500, result.error.empty() ? "the conversion failed" : result.error);
}

void ConvertRoute::Refuse(httplib::Response& response, RequestOutcome outcome, int status,
                          const std::string& message) {
    // Every refusal is counted here under the outcome given. A converted request is counted in
    // AnswerResult instead.
    metrics_.CountRequest(outcome);
    AnswerError(response, status, message);
}

}  // namespace slidemint
