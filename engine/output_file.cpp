// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/output_file.hpp"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/engine_error.hpp"

namespace slidemint {
namespace {

// Keeps the trailing slash, so "out/doc.pdf" gives "out/" and a bare "doc.pdf" gives an empty
// folder; the temporary file then lands beside the target, since rename() cannot move a file
// across file systems.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string baseNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Opens a new file "<folder>.<name>.<pid>-<n>.tmp" that did not exist.
int createUniqueFile(const std::string& target, std::string& chosenName) {
    // Shared by every OutputFile in the process and atomic, so two threads never build the same
    // name; the process id separates processes.
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        chosenName = folderOf(target) + "." + baseNameOf(target) + "." + std::to_string(getpid()) + "-" +
                     std::to_string(counter++) + ".tmp";
        // O_EXCL makes open fail with EEXIST if the name is taken, so an existing file is never
        // overwritten; any other error ends the loop at once with fd -1 and errno set.
        int fd = ::open(chosenName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    // Reached only after 100 taken names in a row, so that fail() reports EEXIST as the cause.
    errno = EEXIST;
    return -1;
}

}  // namespace

OutputFile::OutputFile(std::string targetPath) : targetPath_(std::move(targetPath)) {
    struct stat info {};
    // A folder as target is refused before any temporary file is made.
    if (::stat(targetPath_.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        errno = EISDIR;
        fail("create");
    }
    int fd = createUniqueFile(targetPath_, temporaryPath_);
    if (fd < 0) fail("create");
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
        // close and unlink may change errno, so fdopen's error is saved for the message and the
        // new empty file is removed.
        const int saved = errno;
        ::close(fd);
        ::unlink(temporaryPath_.c_str());
        errno = saved;
        fail("create");
    }
}

OutputFile::~OutputFile() { discard(); }

void OutputFile::fail(const std::string& action) const {
    throw EngineError("Could not " + action + " " + targetPath_ + ": " + std::strerror(errno));
}

void OutputFile::write(const char* data, std::size_t size) {
    if (!file_) {
        errno = EBADF;
        fail("write");
    }
    if (size > 0 && std::fwrite(data, 1, size, file_) != size) fail("write");
}

void OutputFile::commit() {
    if (!file_) return;
    std::FILE* file = file_;
    // file_ is cleared first, so a later discard() or the destructor does nothing, even when
    // commit throws.
    file_ = nullptr;
    // fsync asks the system to put the bytes on disk before the rename replaces the target.
    const bool flushed = std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    const int flushError = errno;
    const bool closed = std::fclose(file) == 0;
    if (!flushed || !closed) {
        ::unlink(temporaryPath_.c_str());
        // The first failure's errno is reported: flushError when flushing failed, otherwise the
        // one fclose left.
        errno = flushed ? errno : flushError;
        fail("write");
    }
    // On failure the target is left as it was and only the temporary file is removed.
    if (::rename(temporaryPath_.c_str(), targetPath_.c_str()) != 0) {
        const int saved = errno;
        ::unlink(temporaryPath_.c_str());
        errno = saved;
        fail("replace");
    }
}

void OutputFile::discard() noexcept {
    if (!file_) return;
    std::fclose(file_);
    file_ = nullptr;
    ::unlink(temporaryPath_.c_str());
}

}  // namespace slidemint
