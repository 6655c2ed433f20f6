// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/watch/dir_change_thread.hpp"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace slidemint {
namespace {

// IN_ONLYDIR makes adding the watch fail when the path is not a folder. The SELF events report
// that the watched folder itself went away.
constexpr std::uint32_t kWatchedChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                          IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF |
                                          IN_MOVE_SELF | IN_ONLYDIR;

void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// Events without a name concern the folder itself and are skipped. Within one batch, later events
// overwrite earlier ones: a file written and then closed ends as Closed, and one closed and then
// written again ends as Written.
void noteEvent(const inotify_event& event, TWriteNotes& notes) {
    if (event.len == 0) return;
    const std::string name(event.name);
    if (event.mask & IN_MODIFY) notes[name] = TWriteActivity::Written;
    if (event.mask & IN_CLOSE_WRITE) notes[name] = TWriteActivity::Closed;
}

}  // namespace

TThDirChange::TThDirChange(std::string folder, TPostToOwner post, TCompare compare, TLost lost)
    : folder_(std::move(folder)), post_(std::move(post)), compare_(std::move(compare)), lost_(std::move(lost)) {}

TThDirChange::~TThDirChange() { Stop(); }

// Both descriptors are non-blocking, so readNotes can drain the queue until it is empty. On any
// failure both are closed before throwing, which leaves the object as if it had never started.
void TThDirChange::Start() {
    notifyFd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (notifyFd_ < 0 || wakeFd_ < 0 || ::inotify_add_watch(notifyFd_, folder_.c_str(), kWatchedChanges) < 0) {
        const int error = errno;
        closeFd(notifyFd_);
        closeFd(wakeFd_);
        throw std::system_error(error, std::generic_category(), "Cannot watch " + folder_);
    }
    thread_ = std::thread([this] { run(); });
}

// stopRequested is set under the mutex and done is notified, so a worker waiting for its
// comparison returns; the eventfd write wakes a worker blocked in poll. Only after both is the
// join sure to end, even when Stop runs inside a comparison on the owner's thread, where that
// task's own finish mark cannot come first. ownerGone makes tasks already posted skip compare and
// lost.
void TThDirChange::Stop() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stopRequested = true;
        shared_->ownerGone = true;
    }
    shared_->done.notify_all();
    if (wakeFd_ >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(wakeFd_, &one, sizeof one);
    }
    if (thread_.joinable()) thread_.join();
    closeFd(notifyFd_);
    closeFd(wakeFd_);
}

void TThDirChange::run() {
    std::uint64_t sequence = 0;
    for (;;) {
        // The wake descriptor is checked before anything is read, so a stop takes precedence over
        // pending notifications.
        pollfd waits[2] = {{notifyFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        // Without ticks, poll waits with no timeout. With ticks, a timeout returns 0 and an empty
        // batch is handed over, which serves as the periodic check.
        const int timeout = shared_->wantsTicks.load() ? TickInterval : -1;
        const int ready = ::poll(waits, 2, timeout);
        if (ready < 0 && errno != EINTR) return handOverLost("the folder cannot be watched any more");
        if (waits[1].revents != 0) return;
        TWriteNotes notes;
        std::string lostReason;
        if (!readNotes(notes, lostReason)) return handOverLost(lostReason);
        handOverComparison(notes, ++sequence);
        // The worker waits until its comparison has run on the owner's thread, so at most one
        // comparison is outstanding. Notifications that arrive meanwhile stay queued and form the
        // next batch.
        std::unique_lock lock(shared_->mutex);
        shared_->done.wait(lock, [&] { return shared_->stopRequested || shared_->finished >= sequence; });
        if (shared_->stopRequested) return;
    }
}

// Reads until the non-blocking descriptor has nothing left, collecting the whole burst into one
// notes map. Each record is a header followed by len name bytes, so the next record starts len
// bytes past the header. An event meaning the folder itself is gone ends the watch with
// lostReason.
bool TThDirChange::readNotes(TWriteNotes& notes, std::string& lostReason) {
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t length = ::read(notifyFd_, buffer, sizeof buffer);
        if (length <= 0) return true;
        for (ssize_t offset = 0; offset < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT)) {
                lostReason = "the folder was removed or moved";
                return false;
            }
            noteEvent(*event, notes);
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

void TThDirChange::handOverComparison(const TWriteNotes& notes, std::uint64_t sequence) {
    // The task holds shared_ through a shared_ptr and copies of compare and notes, so it stays
    // valid after this object is destroyed.
    post_([shared = shared_, compare = compare_, notes, sequence] {
        // The worker waits for this mark, so it is set even when compare throws.
        struct Finish {
            Shared& shared;
            std::uint64_t sequence;
            ~Finish() {
                {
                    std::lock_guard lock(shared.mutex);
                    shared.finished = sequence;
                }
                shared.done.notify_all();
            }
        } finish{*shared, sequence};
        if (!shared->ownerGone) compare(notes);
    });
}

// No sequence is attached, because run has already returned and nothing waits for this task.
void TThDirChange::handOverLost(const std::string& reason) {
    post_([shared = shared_, lost = lost_, reason] {
        if (!shared->ownerGone) lost(reason);
    });
}

}  // namespace slidemint
