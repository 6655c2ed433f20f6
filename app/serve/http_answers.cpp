// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/serve/http_answers.hpp"

#include "app/serve/json_error.hpp"

namespace slidemint {

void AnswerError(httplib::Response& response, int status, const std::string& message) {
    response.status = status;
    response.set_content(JsonErrorBody(message), "application/json");
}

void AnswerJson(httplib::Response& response, int status, const std::string& key, const std::string& value) {
    response.status = status;
    // Key and value are JSON-escaped. AnswerJson(r, 200, "status", "alive") gives {"status":
    // "alive"} followed by a newline.
    response.set_content("{\"" + JsonEscaped(key) + "\": \"" + JsonEscaped(value) + "\"}\n", "application/json");
}

}  // namespace slidemint
