#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include <httplib.h>

#include "app/serve/form_options.hpp"

namespace slidemint {

// The uploaded presentation of a /convert form.
struct UploadedFile {
    std::string clientName;  // as the client named it; never a path on disk
    std::string content;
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

// Reads a multipart form through the server's content reader. A part with a
// file name, or one named "file", is the file part; the others are fields.
// Throws RequestError: 413 past maxBytes (the rest is not read), 408 past the
// deadline, 400 for a form that cannot be read, too many parts, no file part
// or two.
UploadForm ReadUploadForm(const httplib::ContentReader& reader, const UploadLimits& limits);

}  // namespace slidemint
