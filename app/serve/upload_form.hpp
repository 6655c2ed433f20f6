// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <httplib.h>

#include "app/serve/form_options.hpp"

namespace slidemint {

// The uploaded presentation of a /convert form: its bytes went to the sink
// given to ReadUploadForm as they arrived.
struct UploadedFile {
    std::string clientName;  // as the client named it; never a path on disk
    std::size_t size = 0;
};

// A /convert form: its one file part and its text fields.
struct UploadForm {
    UploadedFile file;
    std::vector<FormField> fields;
};

// The limits a form is read within.
struct UploadLimits {
    std::size_t maxBytes = 0;                      // the parts' bytes together
    std::chrono::steady_clock::time_point deadline;  // the whole body
    std::size_t maxParts = 64;
};

// Takes the file part's bytes as they arrive; false when it cannot store them.
using UploadSink = std::function<bool(const char* data, std::size_t length)>;

// Reads a multipart form through the server's content reader, handing the
// file part's bytes to sink as they come and keeping the fields. A part
// with a file name, or one named "file", is the file part; the others are
// fields. Throws RequestError: 413 past maxBytes (the rest is not read), 408
// past the deadline, 400 for a form that cannot be read, too many parts, no
// file part or two, 500 when the sink cannot store the file.
UploadForm ReadUploadForm(const httplib::ContentReader& reader, const UploadLimits& limits, const UploadSink& sink);

}  // namespace slidemint
