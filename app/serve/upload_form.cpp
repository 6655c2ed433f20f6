// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/serve/upload_form.hpp"

#include "app/serve/request_error.hpp"

namespace slidemint {

namespace {

// The reader's callbacks can only return false, so the reason reading stopped is kept here and
// turned into a status after the reader returns.
enum class ReadStop { None, TooLarge, TooSlow, TooManyParts, TwoFiles, NotStored };

bool IsFilePart(const httplib::MultipartFormData& header) { return !header.filename.empty() || header.name == "file"; }

}  // namespace

UploadForm ReadUploadForm(const httplib::ContentReader& reader, const UploadLimits& limits, const UploadSink& sink) {
    UploadForm form;
    std::size_t parts = 0;
    int files = 0;
    bool inFile = false;
    std::size_t bytes = 0;
    ReadStop stop = ReadStop::None;
    const bool complete = reader(
        [&](const httplib::MultipartFormData& header) {
            // Each part header is counted. With the default maxParts of 64, the 65th header stops
            // the read.
            if (++parts > limits.maxParts) {
                stop = ReadStop::TooManyParts;
                return false;
            }
            // inFile tells the content callback whether the bytes that follow belong to the file
            // part or to the latest field.
            inFile = IsFilePart(header);
            if (inFile) {
                // A second file is refused as soon as it shows, before its bytes are stored.
                if (++files > 1) {
                    stop = ReadStop::TwoFiles;
                    return false;
                }
                form.file.clientName = header.filename;
            } else {
                // Each field starts empty, and the content callback appends to it.
                form.fields.emplace_back(header.name, std::string());
            }
            return true;
        },
        [&](const char* data, std::size_t length) {
            bytes += length;
            // The byte limit counts the bytes of every part, fields included. The deadline is
            // checked only when bytes arrive, so a body that sends nothing is not caught here.
            if (bytes > limits.maxBytes) stop = ReadStop::TooLarge;
            else if (std::chrono::steady_clock::now() > limits.deadline) stop = ReadStop::TooSlow;
            // Content arriving before any part header is refused. Otherwise fields.back() below
            // would have no field to append to.
            if (stop != ReadStop::None || parts == 0) return false;
            if (!inFile) {
                form.fields.back().second.append(data, length);
                return true;
            }
            // size counts the bytes handed to the sink, counted just before the sink is called.
            form.file.size += length;
            if (!sink(data, length)) {
                stop = ReadStop::NotStored;
                return false;
            }
            return true;
        });
    // The recorded stop is checked before complete, so the specific cause wins over the generic
    // 400 for an unreadable form.
    switch (stop) {
        case ReadStop::TooLarge:
            throw RequestError(413, "the upload is larger than " + std::to_string(limits.maxBytes) + " bytes");
        case ReadStop::TooSlow: throw RequestError(408, "the upload was not complete within the time limit");
        case ReadStop::TooManyParts:
            throw RequestError(400, "the form has more than " + std::to_string(limits.maxParts) + " parts");
        case ReadStop::TwoFiles: throw RequestError(400, "the form has 2 file parts: send one presentation");
        case ReadStop::NotStored: throw RequestError(500, "the upload cannot be stored");
        case ReadStop::None: break;
    }
    // The reader failed without any limit being hit, so the body is not a readable multipart form.
    if (!complete) throw RequestError(400, "the multipart form cannot be read");
    // A form with only text fields is refused here, after it has been read in full.
    if (files == 0) throw RequestError(400, "the form has no file part: send the presentation as a file");
    return form;
}

}  // namespace slidemint
