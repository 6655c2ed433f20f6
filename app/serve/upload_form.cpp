#include "app/serve/upload_form.hpp"

#include "app/serve/request_error.hpp"

namespace slidemint {

namespace {

struct FormPart {
    std::string name;
    std::string fileName;
    std::string content;
    bool IsFile() const { return !fileName.empty() || name == "file"; }
};

enum class ReadStop { None, TooLarge, TooSlow, TooManyParts };

std::vector<FormPart> ReadParts(const httplib::ContentReader& reader, const UploadLimits& limits) {
    std::vector<FormPart> parts;
    std::size_t bytes = 0;
    ReadStop stop = ReadStop::None;
    const bool complete = reader(
        [&](const httplib::MultipartFormData& header) {
            if (parts.size() >= limits.maxParts) {
                stop = ReadStop::TooManyParts;
                return false;
            }
            parts.push_back({header.name, header.filename, {}});
            return true;
        },
        [&](const char* data, std::size_t length) {
            bytes += length;
            if (bytes > limits.maxBytes) stop = ReadStop::TooLarge;
            else if (std::chrono::steady_clock::now() > limits.deadline) stop = ReadStop::TooSlow;
            if (stop != ReadStop::None || parts.empty()) return false;
            parts.back().content.append(data, length);
            return true;
        });
    switch (stop) {
        case ReadStop::TooLarge:
            throw RequestError(413, "the upload is larger than " + std::to_string(limits.maxBytes) + " bytes");
        case ReadStop::TooSlow: throw RequestError(408, "the upload was not complete within the time limit");
        case ReadStop::TooManyParts:
            throw RequestError(400, "the form has more than " + std::to_string(limits.maxParts) + " parts");
        case ReadStop::None: break;
    }
    if (!complete) throw RequestError(400, "the multipart form cannot be read");
    return parts;
}

}  // namespace

UploadForm ReadUploadForm(const httplib::ContentReader& reader, const UploadLimits& limits) {
    UploadForm form;
    int files = 0;
    for (FormPart& part : ReadParts(reader, limits)) {
        if (part.IsFile()) {
            ++files;
            form.file = {std::move(part.fileName), std::move(part.content)};
        } else {
            form.fields.emplace_back(std::move(part.name), std::move(part.content));
        }
    }
    if (files == 0) throw RequestError(400, "the form has no file part: send the presentation as a file");
    if (files > 1) {
        throw RequestError(400, "the form has " + std::to_string(files) + " file parts: send one presentation");
    }
    return form;
}

}  // namespace slidemint
