// SPDX-License-Identifier: GPL-2.0-or-later
#include "test_office.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/renderer/renderer_error.hpp"
#include "platform/imaging/bitmap.hpp"
#include "platform/imaging/bmp_codec.hpp"

namespace slidemint::testing {

namespace {

// A slide that fills every byte of a 24-bit bitmap with one value, or throws when its deck was
// made to fail. Metafile export always throws.
class PlainSlide : public Slide {
public:
    PlainSlide(std::string file, bool fails) : file_(std::move(file)), fails_(fails) {}

    void exportBitmap(const std::filesystem::path& bitmapFile, int width, int height) override {
        if (fails_) throw RendererError(file_, "exporting slide 1 failed");
        Bitmap bitmap(width, height, PixelFormat::Bgr24);
        // Three bytes per pixel for Bgr24. Width is cast to size_t before the multiply.
        for (int y = 0; y < height; ++y) std::fill_n(bitmap.scanLine(y), static_cast<std::size_t>(width) * 3, 0x80);
        writeBmpFile(bitmapFile.string(), bitmap);
    }
    void exportMetafile(const std::filesystem::path& /*metafileFile*/) override {
        throw RendererError(file_, "no metafiles here");
    }
    std::u16string title() override { return u""; }
    std::u16string notes() override { return u""; }

private:
    std::string file_;
    bool fails_;
};

// Every slide shares the deck's file and failure flag, so a failing deck throws on the first slide
// exported.
class PlainDeck : public Presentation {
public:
    PlainDeck(std::string file, int slides, bool fails) : file_(std::move(file)), slides_(slides), fails_(fails) {}

    int slideCount() override { return slides_; }
    SlideSize slideSize() override { return {720, 540}; }
    std::unique_ptr<Slide> slide(int /*number*/) override { return std::make_unique<PlainSlide>(file_, fails_); }
    void close() override {}

private:
    std::string file_;
    int slides_;
    bool fails_;
};

// The whole file is read in binary. A file that cannot be opened yields an empty string, whose
// empty first word ends in "unknown test deck".
std::string ContentOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

void TestOfficeLog::WaitUntilHeld(int count) {
    std::unique_lock lock(mutex);
    // The predicate is checked again after each notify; a hold notifies when it starts waiting.
    changed.wait(lock, [&] { return held >= count; });
}

void TestOfficeLog::Release() {
    std::lock_guard lock(mutex);
    // released is never reset, so every later hold also returns at once.
    released = true;
    changed.notify_all();
}

void TestOfficeLog::KillRunningOffices() {
    std::lock_guard lock(mutex);
    // Only the epoch changes. running() compares each office's epoch with it, so every office
    // started earlier reads as dead, and the next StartLocked starts it again.
    ++killEpoch;
}

void TestOfficeLog::HoldStarts(bool hold) {
    std::lock_guard lock(mutex);
    holdStarts = hold;
    changed.notify_all();
}

void TestOfficeLog::WaitUntilStartsHeld(int count) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return startsHeld >= count; });
}

void TestOffice::StartLocked() {
    // Already up in the current epoch: nothing to do, so repeated calls do not count extra starts.
    // A real start clears aborted_ and the per-process open count.
    if (running_ && epoch_ == log_->killEpoch) return;
    epoch_ = log_->killEpoch;
    ++log_->starts;
    running_ = true;
    aborted_ = false;
    opensSinceStart_ = 0;
}

std::unique_ptr<Presentation> TestOffice::open(const std::filesystem::path& file) {
    // The first word is read before the lock is taken, so the file read stays outside the mutex.
    const std::string content = ContentOf(file);
    std::istringstream words(content);
    std::string word;
    words >> word;

    std::unique_lock lock(log_->mutex);
    // open starts the pretend process itself if it is down, as after a kill or "die".
    StartLocked();
    ++log_->opens;
    log_->mostOpensPerStart = std::max(log_->mostOpensPerStart, ++opensSinceStart_);
    log_->lastFile = file;
    log_->lastFolderPermissions = std::filesystem::status(file.parent_path()).permissions();
    if (word == "hold" || word == "stubborn") {
        const bool stubborn = word == "stubborn";
        ++log_->held;
        log_->changed.notify_all();
        // A hold wakes on Release or, unless stubborn, on abort. Woken by abort alone, it fails as
        // an office ended from outside. A stubborn open returns a deck once released, even after
        // an abort.
        log_->changed.wait(lock, [&] { return log_->released || (aborted_ && !stubborn); });
        --log_->held;
        if (!log_->released) throw OfficeDiedError(file.string(), "while opening it (it was ended)");
        return std::make_unique<PlainDeck>(file.string(), 1, false);
    }
    if (word == "refuse") throw PresentationOpenError(file.string(), "it is not a presentation");
    if (word == "die") {
        // Marked down so the next open or start counts a new start.
        running_ = false;
        throw OfficeDiedError(file.string(), "while opening it (it was ended by signal 11)");
    }
    if (word == "fail") return std::make_unique<PlainDeck>(file.string(), 2, true);
    int slides = 0;
    // "slides" must be followed by a number; anything else is an unknown deck.
    if (word != "slides" || !(words >> slides)) throw RendererError(file.string(), "unknown test deck");
    return std::make_unique<PlainDeck>(file.string(), slides, false);
}

void TestOffice::quit() {
    std::lock_guard lock(log_->mutex);
    // Quits are counted only for a process that was running.
    if (running_) ++log_->quits;
    running_ = false;
}

void TestOffice::start() {
    std::unique_lock lock(log_->mutex);
    // Only a start that would really launch a process is held. An abort during the hold fails the
    // start; aborted_ stays set until a later StartLocked clears it.
    if (log_->holdStarts && !(running_ && epoch_ == log_->killEpoch)) {
        ++log_->startsHeld;
        log_->changed.notify_all();
        log_->changed.wait(lock, [&] { return !log_->holdStarts || aborted_; });
        --log_->startsHeld;
        if (aborted_) throw OfficeStartError("", "the start was aborted");
    }
    StartLocked();
}

bool TestOffice::running() const {
    std::lock_guard lock(log_->mutex);
    return running_ && epoch_ == log_->killEpoch;
}

void TestOffice::abort() {
    std::lock_guard lock(log_->mutex);
    ++log_->aborts;
    aborted_ = true;
    running_ = false;
    // One notify wakes both held opens and held starts, since both wait on changed.
    log_->changed.notify_all();
}

RendererFactory TestOfficeFactory(const std::shared_ptr<TestOfficeLog>& log) {
    // Each office made by the factory shares the one log, so the counts cover every office of a
    // service.
    return [log] { return std::make_unique<TestOffice>(log); };
}

}  // namespace slidemint::testing
