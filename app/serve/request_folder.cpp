#include "app/serve/request_folder.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "app/conversion/conversion_job.hpp"
#include "app/conversion/private_folder.hpp"

namespace slidemint {

namespace {

// Writes all of size bytes; false and errno on failure.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

RequestFolder::RequestFolder(const std::string& parent)
    : path_(MakePrivateFolder(parent, "slidemint-request-", "a request folder")) {}

RequestFolder::~RequestFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string RequestFolder::Write(const std::string& name, const std::string& content) const {
    const std::string file = path_ + name;
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) throw ConversionError("cannot store the upload: " + std::string(std::strerror(errno)));
    const bool written = WriteAll(fd, content.data(), content.size());
    const int error = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed)
        throw ConversionError("cannot store the upload: " + std::string(std::strerror(written ? errno : error)));
    return file;
}

std::string RequestFolder::Read(const std::string& name) const {
    std::ifstream in(path_ + name, std::ios::binary);
    if (!in.is_open()) throw ConversionError("cannot read the PDF written for the request");
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw ConversionError("cannot read the PDF written for the request");
    return bytes;
}

}  // namespace slidemint
