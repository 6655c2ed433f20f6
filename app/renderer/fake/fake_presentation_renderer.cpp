// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/renderer/fake/fake_presentation_renderer.hpp"

#include <fstream>
#include <optional>
#include <vector>

#include "app/renderer/renderer_error.hpp"
#include "platform/imaging/bitmap.hpp"
#include "platform/imaging/bmp_codec.hpp"

namespace slidemint {

// A test double of the presentation renderer that needs no office. It serves decks described in
// the test, writes solid-colour bitmaps and metafiles to disk, and raises the failures set per
// deck, per slide or for the start. The renderer and each presentation and slide share one State
// through shared_ptr, which holds the decks, whether the pretend office runs, its run number and
// the call log. An open that finds the office stopped starts it and bumps the run. Presentations
// and slides keep the run they were made in, so after a quit or a lost office their calls raise
// RendererError.
struct FakePresentationRenderer::State {
    std::map<std::string, FakeDeck> decks;
    std::optional<std::string> startFailure;
    bool running = false;
    // Counts the pretend office's starts and never goes back, so a run number from before a
    // restart never matches again.
    std::uint64_t run = 0;
    FakeRendererLog log;

    bool isCurrent(std::uint64_t presentationRun) const { return running && presentationRun == run; }

    // Raises the error failure stands for; the pretend office is lost with a
    // time-out or a death, as the real one is.
    void raise(FakeFailure failure, const std::string& file, const std::string& what) {
        // Error leaves the office running. TimedOut and OfficeDied stop it, so the next open
        // starts it again, bumps run and makes every object from the old run fail checkCurrent.
        switch (failure) {
        case FakeFailure::None: return;
        case FakeFailure::Error: throw RendererError(file, what + " failed");
        case FakeFailure::TimedOut:
            running = false;
            throw RendererTimeoutError(file, "after 60 s while " + what);
        case FakeFailure::OfficeDied:
            running = false;
            throw OfficeDiedError(file, "while " + what);
        }
    }

    void checkCurrent(std::uint64_t presentationRun, const std::string& file) const {
        if (!isCurrent(presentationRun)) {
            throw RendererError(file, "the presentation is no longer open: the office it was opened in has ended");
        }
    }
};

namespace {

using State = FakePresentationRenderer::State;

// Writes a solid bitmap the way the office does: 24 bits, bottom-up, and a
// file-size field in the header that is not the size of the file.
void writeSolidBitmap(const std::filesystem::path& file, int width, int height, std::uint32_t colour) {
    // colour is 0x00BBGGRR and each pixel is stored blue, green, red: 0x000000FF (red) gives the
    // bytes 00 00 FF for every pixel.
    Bitmap bitmap(width, height, PixelFormat::Bgr24);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = bitmap.scanLine(y);
        for (int x = 0; x < width; ++x) {
            row[3 * x] = static_cast<std::uint8_t>(colour >> 16);
            row[3 * x + 1] = static_cast<std::uint8_t>(colour >> 8);
            row[3 * x + 2] = static_cast<std::uint8_t>(colour);
        }
    }
    std::vector<std::uint8_t> bytes = encodeBmp(bitmap);
    // The office counts four bytes per pixel in the file-size field.
    std::uint32_t claimedSize = 54u + 4u * static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(height);
    // For a 4 x 1 bitmap this claims 54 + 16 = 70 bytes, stored little-endian over header bytes 2
    // to 5.
    for (int i = 0; i < 4; ++i) bytes[2 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(claimedSize >> (8 * i));
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The stream's state after the write reports a failed open or write; the error carries no
    // presentation name.
    if (!out) throw RendererError("", "cannot write the bitmap " + file.string());
}

void PutU32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A record's size is 8 plus 4 per field, so three fields give 20 bytes. The size is therefore at
// least 8 and a multiple of 4, as EmfDefect requires.
void PutRecord(std::vector<std::uint8_t>& bytes, std::uint32_t type, const std::vector<std::uint32_t>& fields) {
    PutU32(bytes, type);
    PutU32(bytes, static_cast<std::uint32_t>(8 + 4 * fields.size()));
    for (std::uint32_t field : fields) PutU32(bytes, field);
}

class FakeSlideObject : public Slide {
public:
    FakeSlideObject(std::shared_ptr<State> state, std::uint64_t run, std::string file, int number, FakeSlide slide)
        : state_(std::move(state)), run_(run), file_(std::move(file)), number_(number), slide_(std::move(slide)) {}

    void exportBitmap(const std::filesystem::path& bitmapFile, int width, int height) override {
        std::string what = "exporting slide " + std::to_string(number_);
        // The run is checked before the injected failure, so a slide of an ended office reports
        // that instead of its configured failure.
        state_->checkCurrent(run_, file_);
        state_->raise(slide_.exportFailure, file_, what);
        // Each side may be 1 to 65536 pixels. Sizes such as 0 x 10 or 70000 x 10 raise
        // RendererError before any file is written.
        if (width < 1 || height < 1 || width > (1 << 16) || height > (1 << 16)) {
            throw RendererError(file_, what + ": a bitmap of " + std::to_string(width) + " x " +
                                           std::to_string(height) + " pixels cannot be made");
        }
        writeSolidBitmap(bitmapFile, width, height, slide_.colour);
        state_->log.exportedFiles.push_back(bitmapFile.string());
    }

    void exportMetafile(const std::filesystem::path& metafileFile) override {
        state_->checkCurrent(run_, file_);
        state_->raise(slide_.metafileFailure, file_, "exporting slide " + std::to_string(number_) + " as a metafile");
        // These 14 bytes are fewer than the 88-byte header size, so EmfDefect reports the metafile
        // as cut short.
        if (slide_.damagedMetafile) {
            std::ofstream(metafileFile, std::ios::binary | std::ios::trunc) << "not a metafile";
        } else {
            WriteSolidMetafile(metafileFile, 960, 720, slide_.colour);
        }
        state_->log.exportedFiles.push_back(metafileFile.string());
    }

    std::u16string title() override {
        state_->checkCurrent(run_, file_);
        state_->raise(slide_.titleFailure, file_, "reading the title of slide " + std::to_string(number_));
        return slide_.title;
    }

    std::u16string notes() override {
        state_->checkCurrent(run_, file_);
        state_->raise(slide_.notesFailure, file_, "reading the notes of slide " + std::to_string(number_));
        return slide_.notes;
    }

    std::u16string text() override {
        // This goes through title(), so the run check and titleFailure apply here too. A line
        // break is put only between a non-empty title and a non-empty body: title T with body b
        // gives T, a line break and b, while an empty title gives just b.
        std::u16string text = title();
        if (!slide_.body.empty()) text += (text.empty() ? u"" : u"\n") + slide_.body;
        return text;
    }

private:
    std::shared_ptr<State> state_;
    std::uint64_t run_;
    std::string file_;
    int number_;
    FakeSlide slide_;
};

class FakePresentation : public Presentation {
public:
    // run_ is read from state_ after it has been moved in, which works because state_ is declared
    // before run_. The presentation keeps its own copy of the deck, so a later addDeck does not
    // change it.
    FakePresentation(std::shared_ptr<State> state, std::string file, FakeDeck deck)
        : state_(std::move(state)), run_(state_->run), file_(std::move(file)), deck_(std::move(deck)) {}

    int slideCount() override {
        state_->checkCurrent(run_, file_);
        return static_cast<int>(deck_.slides.size());
    }

    SlideSize slideSize() override {
        state_->checkCurrent(run_, file_);
        return deck_.size;
    }

    std::unique_ptr<Slide> slide(int number) override {
        state_->checkCurrent(run_, file_);
        int count = static_cast<int>(deck_.slides.size());
        if (number < 1 || number > count) {
            throw RendererError(file_, "there is no slide " + std::to_string(number) + " (it has " +
                                           std::to_string(count) + ")");
        }
        // The slide gets a copy of its FakeSlide and the run this presentation was opened in, not
        // the current one.
        return std::make_unique<FakeSlideObject>(state_, run_, file_, number,
                                                 deck_.slides[static_cast<std::size_t>(number - 1)]);
    }

    std::string language() override {
        state_->checkCurrent(run_, file_);
        return deck_.language;
    }

    std::u16string title() override {
        state_->checkCurrent(run_, file_);
        return deck_.title;
    }

    // close runs no run check, so closing after a quit or a lost office still counts, and it
    // counts only once in log.closes.
    void close() override {
        if (closed_) return;
        closed_ = true;
        ++state_->log.closes;
    }

private:
    std::shared_ptr<State> state_;
    std::uint64_t run_;
    std::string file_;
    FakeDeck deck_;
    bool closed_ = false;
};

}  // namespace

void WriteSolidMetafile(const std::filesystem::path& file, int width, int height, std::uint32_t colour) {
    const auto w = static_cast<std::uint32_t>(width);
    const auto h = static_cast<std::uint32_t>(height);
    // Frame in 0.01 mm at 96 pixels per inch; device 1024 x 768 pixels of 270 x 203 mm.
    const auto frameW = static_cast<std::uint32_t>(width * 2540 / 96);
    // The arithmetic is integer: width 960 gives 960 * 2540 / 96 = 25400. Bounds and frame below
    // are inclusive, hence their - 1.
    const auto frameH = static_cast<std::uint32_t>(height * 2540 / 96);
    std::vector<std::uint8_t> records;
    PutRecord(records, 39, {0, colour, 0});      // EMR_CREATEBRUSHINDIRECT: object 1, solid
    PutRecord(records, 37, {1});                 // EMR_SELECTOBJECT
    PutRecord(records, 43, {0, 0, w - 1, h - 1});  // EMR_RECTANGLE
    PutRecord(records, 14, {0, 16, 20});         // EMR_EOF
    std::vector<std::uint8_t> bytes;
    // The four records take 20 + 12 + 24 + 20 = 76 bytes, so the file totals 164, the value
    // EmfDefect compares with the buffer size.
    const std::uint32_t total = static_cast<std::uint32_t>(88 + records.size());
    PutU32(bytes, 1);   // EMR_HEADER
    PutU32(bytes, 88);
    for (std::uint32_t v : {0u, 0u, w - 1, h - 1}) PutU32(bytes, v);            // bounds
    for (std::uint32_t v : {0u, 0u, frameW - 1, frameH - 1}) PutU32(bytes, v);  // frame
    PutU32(bytes, 0x464D4520);  // " EMF"
    PutU32(bytes, 0x10000);
    PutU32(bytes, total);
    PutU32(bytes, 5);  // records
    PutU32(bytes, 2);  // handles 2, reserved 0
    for (std::uint32_t v : {0u, 0u, 0u, 1024u, 768u, 270u, 203u}) PutU32(bytes, v);
    bytes.insert(bytes.end(), records.begin(), records.end());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw RendererError("", "cannot write the metafile " + file.string());
}

FakeDeck FakeDeck::withSlides(int count, SlideSize size) {
    FakeDeck deck;
    deck.size = size;
    // A count of 0 or less gives a deck without slides. The ASCII digits widen directly into
    // UTF-16.
    for (int i = 1; i <= count; ++i) {
        std::string number = std::to_string(i);
        FakeSlide slide;
        slide.title = u"Slide " + std::u16string(number.begin(), number.end());
        slide.notes = u"Notes " + std::u16string(number.begin(), number.end());
        deck.slides.push_back(slide);
    }
    return deck;
}

FakePresentationRenderer::FakePresentationRenderer() : state_(std::make_shared<State>()) {}

FakePresentationRenderer::~FakePresentationRenderer() = default;

void FakePresentationRenderer::addDeck(const std::filesystem::path& file, FakeDeck deck) {
    // Decks are keyed by the path's string as given, so a.ppt and ./a.ppt are different decks.
    // Adding a deck again replaces the earlier one.
    state_->decks[file.string()] = std::move(deck);
}

void FakePresentationRenderer::failStart(std::string cause) { state_->startFailure = std::move(cause); }

std::unique_ptr<Presentation> FakePresentationRenderer::open(const std::filesystem::path& file) {
    std::string name = file.string();
    auto deck = state_->decks.find(name);
    // A missing deck is rejected before the start, so it neither starts the pretend office nor
    // uses up a start failure.
    if (deck == state_->decks.end()) throw PresentationOpenError(name, "the file does not exist");
    if (!state_->running) {
        if (state_->startFailure) {
            // The start failure is consumed here, so the open after it starts the office normally.
            throw OfficeStartError(name, *std::exchange(state_->startFailure, std::nullopt));
        }
        state_->running = true;
        ++state_->run;
        ++state_->log.starts;
    }
    // Error on open becomes PresentationOpenError and keeps the office running. TimedOut and
    // OfficeDied go through raise, which stops it.
    if (deck->second.openFailure == FakeFailure::Error) {
        throw PresentationOpenError(name, "the office suite refused it (it is encrypted or damaged)");
    }
    state_->raise(deck->second.openFailure, name, "opening it");
    ++state_->log.opens;
    return std::make_unique<FakePresentation>(state_, name, deck->second);
}

void FakePresentationRenderer::quit() {
    // Open presentations are not closed here: log.closes stays as it is, and their later calls
    // fail the run check.
    ++state_->log.quits;
    state_->running = false;
}

const FakeRendererLog& FakePresentationRenderer::log() const { return state_->log; }

}  // namespace slidemint
