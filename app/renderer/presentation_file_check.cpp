// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/renderer/presentation_file_check.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace slidemint {

namespace {

std::string CauseOf(int error) {
    // ENOTDIR means a part of the path is not a folder, so the file cannot exist there either.
    if (error == ENOENT || error == ENOTDIR) return "the file does not exist";
    if (error == EACCES || error == EPERM) return "permission denied";
    return std::string("cannot read it: ") + std::strerror(error);
}

// Reads up to size bytes from the start of the file; -1 and errno on failure.
ssize_t ReadStart(const std::filesystem::path& file, char* buffer, std::size_t size) {
    // O_CLOEXEC keeps the descriptor out of any program this process later runs through exec.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    ssize_t got = 0;
    // A single read, retried only when a signal interrupts it, so fewer than size bytes may come
    // back.
    do {
        got = ::read(fd, buffer, size);
    } while (got < 0 && errno == EINTR);
    // errno is saved across close so the caller sees the read's error, not one from close.
    const int error = errno;
    ::close(fd);
    errno = error;
    return got;
}

}  // namespace

std::string PresentationFileProblem(const std::filesystem::path& file) {
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file is judged as that file.
    if (::stat(file.c_str(), &info) != 0) return CauseOf(errno);
    if (S_ISDIR(info.st_mode)) return "it is a folder, not a file";
    if (!S_ISREG(info.st_mode)) return "it is not a file";
    char first = 0;
    // Actually opening and reading one byte shows both that the file may be read and that it is
    // not empty.
    const ssize_t got = ReadStart(file, &first, 1);
    if (got < 0) return CauseOf(errno);
    if (got == 0) return "empty file";
    return {};
}

bool HasPresentationSignature(const std::filesystem::path& file) {
    char start[8] = {};
    const ssize_t got = ReadStart(file, start, sizeof start);
    // Unreadable or empty files have no signature.
    if (got <= 0) return false;
    const std::string_view head(start, static_cast<std::size_t>(got));
    static constexpr std::string_view kCompound("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    static constexpr std::string_view kZip("PK\x03\x04", 4);
    static constexpr std::string_view kUtf8Mark("\xEF\xBB\xBF", 3);
    // A leading UTF-8 byte order mark is skipped, but only for the XML test.
    std::string_view text = head.substr(0, kUtf8Mark.size()) == kUtf8Mark ? head.substr(kUtf8Mark.size()) : head;
    // The compound test needs all 8 bytes, so a shorter file fails it; the zip test needs the
    // first 4; XML needs "<" as the first character.
    return head == kCompound || head.substr(0, kZip.size()) == kZip || text.substr(0, 1) == "<";
}

}  // namespace slidemint
