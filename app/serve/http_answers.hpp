#pragma once

#include <string>

#include <httplib.h>

namespace slidemint {

// Answers with the status and the one-line JSON error body.
void AnswerError(httplib::Response& response, int status, const std::string& message);

// Answers with the status and the JSON object {"KEY": "VALUE"}.
void AnswerJson(httplib::Response& response, int status, const std::string& key, const std::string& value);

// Asks the server to close the connection after this answer: the client's
// body was not read to its end, so nothing after it can be read as a request.
void CloseAfterAnswer(httplib::Response& response);

}  // namespace slidemint
