// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/conversion/pdf_output_file.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <regex>
#include <system_error>

#include "app/conversion/conversion_job.hpp"

namespace slidemint {

namespace fs = std::filesystem;

namespace {

// RemoveStaleWorkingFiles finds working files by this same marker between the target's name and
// the process id, so the two must change together.
constexpr const char* kWorkingMarker = ".part-";

// A bare name such as "out.pdf" has an empty parent path, which becomes "." so that Open has a
// folder to pass to open.
std::string FolderOf(const std::string& target) {
    const fs::path folder = fs::path(target).parent_path();
    return folder.empty() ? "." : folder.string();
}

// ".NAME.part-PID-N.pdf" beside the target.
std::string HiddenPathFor(const std::string& target) {
    // The process-wide counter gives a different name to each working file of one process, even
    // for the same target. For example, target "/d/a.pdf" in process 4321 with the counter at 0
    // gives "/d/.a.pdf.part-4321-0.pdf".
    static std::atomic<unsigned> counter{0};
    const fs::path path(target);
    const std::string name = "." + path.filename().string() + kWorkingMarker + std::to_string(::getpid()) + "-" +
                             std::to_string(counter.fetch_add(1)) + ".pdf";
    return (path.parent_path() / name).string();
}

// Signal 0 only checks that the process exists. EPERM means it exists but belongs to another user,
// so it counts as alive and its files stay.
bool ProcessAlive(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

}  // namespace

// Collects the engine's bytes and writes them to the working file in large
// pieces.
class PdfOutputFile::FileSink : public ByteSink {
public:
    FileSink(int fd, const std::string& target) : fd_(fd), target_(target) { buffer_.reserve(kBufferSize); }

    using ByteSink::write;
    void write(const char* data, std::size_t size) override {
        buffer_.append(data, size);
        // Bytes gather until 64 KiB are waiting. Commit and Abandon flush whatever is left below
        // that.
        if (buffer_.size() >= kBufferSize) Flush();
    }

    void Flush() {
        std::size_t done = 0;
        while (done < buffer_.size()) {
            // write may take fewer bytes than asked, so the loop goes on from done. An interrupted
            // call (EINTR) retries the same piece.
            const ssize_t written = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
            if (written < 0 && errno == EINTR) continue;
            if (written < 0) {
                // The buffer is emptied before throwing, so a later Flush from Abandon does not
                // write the same bytes again.
                buffer_.clear();
                throw ConversionError("cannot write " + target_ + ": " + std::strerror(errno));
            }
            done += static_cast<std::size_t>(written);
        }
        buffer_.clear();
    }

private:
    static constexpr std::size_t kBufferSize = 1 << 16;
    int fd_;
    // This refers to the owning PdfOutputFile's target_, which outlives the sink because the owner
    // holds it in sink_.
    const std::string& target_;
    std::string buffer_;
};

PdfOutputFile::PdfOutputFile(std::string target) : target_(std::move(target)) {}

PdfOutputFile::~PdfOutputFile() {
    Close();
    // After Commit, named_ is false, so the renamed target is never unlinked here.
    if (named_) ::unlink(hiddenPath_.c_str());
}

void PdfOutputFile::Open() {
    const std::string folder = FolderOf(target_);
    // O_TMPFILE makes a file with no name in that folder. It vanishes on close unless LinkAs gives
    // it one first.
    fd_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    // Only these errors mean that unnamed files are unsupported. Any other failure, such as a
    // folder without write permission, goes straight to the throw below.
    if (fd_ < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        // No unnamed files on this file system: a hidden one in their place.
        hiddenPath_ = HiddenPathFor(target_);
        // O_EXCL makes the open fail rather than reuse a file that already has this name.
        fd_ = ::open(hiddenPath_.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        // named_ is set only when this object created the hidden file, so the destructor and
        // Abandon never unlink a file made by someone else.
        named_ = fd_ >= 0;
    }
    if (fd_ < 0) throw ConversionError("cannot write " + target_ + ": " + std::strerror(errno));
    sink_ = std::make_unique<FileSink>(fd_, target_);
}

ByteSink& PdfOutputFile::Sink() { return *sink_; }

void PdfOutputFile::LinkAs(const std::string& name) {
    if (named_) {
        // link fails with EEXIST when name exists, so an existing file is never replaced.
        if (::link(hiddenPath_.c_str(), name.c_str()) != 0)
            throw ConversionError("cannot write " + target_ + ": " + std::strerror(errno));
        return;
    }
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    // Linking the descriptor's /proc entry with AT_SYMLINK_FOLLOW gives the open unnamed file the
    // new name.
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return;
    // Without /proc the file is linked by its descriptor (a privilege some systems grant).
    if (errno != ENOENT || ::linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) != 0)
        throw ConversionError("cannot write " + target_ + ": " + std::strerror(errno));
}

void PdfOutputFile::Commit() {
    // fd_ is -1 before Open and after Close, so a second Commit also lands here.
    if (fd_ < 0) throw ConversionError("cannot write " + target_ + ": the file was never opened");
    sink_->Flush();
    // EINVAL (a file that cannot be synced) is taken as success. The sync comes before the rename,
    // so the target only ever names data that has reached the disk.
    if (::fsync(fd_) != 0 && errno != EINVAL)
        throw ConversionError("cannot write " + target_ + ": " + std::strerror(errno));
    if (!named_) {
        // The finished file gets a hidden name first, then replaces the
        // target in one step.
        hiddenPath_ = HiddenPathFor(target_);
        // A link cannot replace an existing target but rename can, so an unnamed file needs a
        // hidden name before the rename.
        LinkAs(hiddenPath_);
        named_ = true;
    }
    Close();
    std::error_code error;
    // rename replaces any earlier target in one step, so readers see either the old file or the
    // whole new one.
    fs::rename(hiddenPath_, target_, error);
    if (error) throw ConversionError("cannot write " + target_ + ": " + error.message());
    // If the rename fails, named_ stays true and the destructor removes the hidden file.
    named_ = false;
}

bool PdfOutputFile::Abandon(bool keepPartial) {
    bool kept = false;
    // fd_ >= 0 means Open succeeded and nothing has been committed or closed since.
    if (keepPartial && fd_ >= 0) {
        try {
            sink_->Flush();
            // A link never replaces a file: an earlier file of that name stays.
            LinkAs(target_);
            kept = true;
        } catch (const ConversionError&) {
            // The pages made so far are lost with the working file.
        }
    }
    Close();
    // When the pages were kept, the target is a second name of the same file, so unlinking the
    // hidden name leaves the target intact.
    if (named_) ::unlink(hiddenPath_.c_str());
    named_ = false;
    return kept;
}

void PdfOutputFile::Close() noexcept {
    // Errors from close are ignored so that Close can be noexcept and serve the destructor.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void PdfOutputFile::RemoveStaleWorkingFiles(const std::string& folder) {
    // regex_match must match the whole file name. The pid is limited to 9 digits so that std::stol
    // cannot overflow.
    static const std::regex working(R"(\..+\.part-([0-9]{1,9})-[0-9]+\.pdf)");
    std::error_code error;
    // Any error in opening or reading the folder, including a missing folder, just ends the loop.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::smatch match;
        if (!std::regex_match(name, match, working)) continue;
        // Files of running processes, this one included, are left alone.
        if (ProcessAlive(std::stol(match[1].str()))) continue;
        std::error_code ignored;
        // Only regular files are removed, so a folder whose name fits the pattern stays.
        if (it->is_regular_file(ignored)) fs::remove(it->path(), ignored);
    }
}

}  // namespace slidemint
