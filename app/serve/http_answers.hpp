#pragma once

#include <string>

#include <httplib.h>

namespace slidemint {

// Answers with the status and the one-line JSON error body.
void AnswerError(httplib::Response& response, int status, const std::string& message);

// Answers with the status and the JSON object {"KEY": "VALUE"}.
void AnswerJson(httplib::Response& response, int status, const std::string& key, const std::string& value);

// Tells the client that the connection ends with this answer: its body was
// not read to its end. (The server serves one request per connection.)
void CloseAfterAnswer(httplib::Response& response);

}  // namespace slidemint
