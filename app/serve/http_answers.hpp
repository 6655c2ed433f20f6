// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

#include <httplib.h>

namespace slidemint {

// Answers with the status and the one-line JSON error body.
void AnswerError(httplib::Response& response, int status, const std::string& message);

// Answers with the status and the JSON object {"KEY": "VALUE"}.
void AnswerJson(httplib::Response& response, int status, const std::string& key, const std::string& value);

}  // namespace slidemint
