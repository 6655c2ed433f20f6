// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/serve/request_folder.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <signal.h>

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
    // The loop is needed because write may take fewer bytes than asked. A call interrupted by a
    // signal is retried. A return of 0 counts as failure, so a descriptor that accepts nothing
    // cannot keep the loop spinning.
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// The constructor adds the program id and a '-' after this prefix, and OwnerOf reads the id back
// from that spot.
const std::string kFolderPrefix = "slidemint-request-";

// The program id in a request folder's name, 0 when it has none.
pid_t OwnerOf(const std::string& name) {
    if (name.compare(0, kFolderPrefix.size(), kFolderPrefix) != 0) return 0;
    // The digits run from the end of the prefix to the first other byte. For
    // "slidemint-request-4213-ab" they are "4213", and end is the index of the '-' after them.
    const std::size_t end = name.find_first_not_of("0123456789", kFolderPrefix.size());
    // The name is refused when no digit follows the prefix, when nothing follows the digits, or
    // when the byte after the digits is not '-'.
    if (end == kFolderPrefix.size() || end == std::string::npos || name[end] != '-') return 0;
    try {
        // stol throws out_of_range for a digit run too long for a long; that case falls to the
        // catch and counts as no owner.
        return static_cast<pid_t>(std::stol(name.substr(kFolderPrefix.size(), end - kFolderPrefix.size())));
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

RequestFolder::RequestFolder(const std::string& parent)
    : path_(MakePrivateFolder(parent, kFolderPrefix + std::to_string(::getpid()) + "-", "a request folder")) {}

int SweepRequestFolderLeftovers(const std::string& parent) {
    const std::string folder = parent.empty() ? SystemTempFolder() : parent;
    int removed = 0;
    std::error_code error;
    // With the error_code overload, a folder that cannot be opened gives an end iterator, so the
    // loop does not run and the sweep returns 0.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const pid_t owner = OwnerOf(entry.path().filename().string());
        // Names that do not match the pattern give 0 and are left alone.
        if (owner <= 0) continue;
        // Signal 0 only tests whether the process exists. Only ESRCH counts as ended, so a process
        // that exists but refuses the signal (EPERM) keeps its folders.
        const bool ended = ::kill(owner, 0) != 0 && errno == ESRCH;
        // Folders named after this program's own id are removed too. This is right only while no
        // RequestFolder of this program exists, so the sweep must run before any request is
        // served.
        if (!ended && owner != ::getpid()) continue;
        std::error_code ignored;
        // Only entries where something was actually removed are counted. Removal errors are
        // dropped so one stuck folder does not stop the sweep.
        if (std::filesystem::remove_all(entry.path(), ignored) > 0) ++removed;
    }
    return removed;
}

RequestFile::RequestFile(const RequestFolder& folder, const std::string& name) : path_(folder.Path() + name) {
    // O_EXCL with O_NOFOLLOW makes the open fail when the name already exists, a symbolic link
    // included, so an existing file is never written through.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) throw ConversionError("cannot store the upload: " + std::string(std::strerror(errno)));
}

RequestFile::~RequestFile() {
    // fd_ is -1 after Close, so a file that was already closed is not closed twice here. A close
    // failure is reported only through Close.
    if (fd_ >= 0) ::close(fd_);
}

// Returns false once Close has run, because fd_ is then -1.
bool RequestFile::Append(const char* data, std::size_t size) { return fd_ >= 0 && WriteAll(fd_, data, size); }

bool RequestFile::Close() {
    if (fd_ < 0) return false;
    const bool closed = ::close(fd_) == 0;
    // fd_ is reset whether or not close succeeded, so neither the destructor nor a second Close
    // touches the descriptor again.
    fd_ = -1;
    return closed;
}

RequestFolder::~RequestFolder() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(path_, ignored);
}

std::string RequestFolder::Write(const std::string& name, const std::string& content) const {
    const std::string file = path_ + name;
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) throw ConversionError("cannot store the upload: " + std::string(std::strerror(errno)));
    const bool written = WriteAll(fd, content.data(), content.size());
    // errno is saved before close, which may overwrite it. When the write failed, its own cause is
    // the one reported, not close's.
    const int error = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed)
        throw ConversionError("cannot store the upload: " + std::string(std::strerror(written ? errno : error)));
    return file;
}

std::string RequestFolder::Read(const std::string& name) const {
    std::ifstream in(path_ + name, std::ios::binary);
    if (!in.is_open()) throw ConversionError("cannot read the PDF written for the request");
    // The file is read whole, bytes unchanged. bad() flags a read error, while reaching end of
    // file alone does not.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw ConversionError("cannot read the PDF written for the request");
    return bytes;
}

}  // namespace slidemint
