// SPDX-License-Identifier: GPL-2.0-or-later
// The metafile check, and the LibreOffice renderer's metafile export on the
// demo deck.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "app/renderer/emf_check.hpp"
#include "app/renderer/fake/fake_presentation_renderer.hpp"
#include "app/renderer/libreoffice_renderer.hpp"
#include "app/renderer/renderer_error.hpp"
#include "tests/support/demo_decks.hpp"

namespace slidemint {
namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary, byte for byte, into a vector.
std::vector<std::uint8_t> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Overwrites four existing bytes at `at`, lowest byte first; the vector must already hold at + 4
// bytes. PutU32(b, 4, 86) writes 56 00 00 00 at offset 4.
void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

class EmfCheckTest : public ::testing::Test {
protected:
    // The folder carries the process id so parallel test processes do not share it; the 640 x 480
    // solid metafile written here is the undamaged reference every case copies.
    void SetUp() override {
        folder = fs::temp_directory_path() / ("slidemint-emf-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        WriteSolidMetafile(folder / "sound.emf", 640, 480, 0x000000FF);
        sound = Bytes(folder / "sound.emf");
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
    std::vector<std::uint8_t> sound;
};

TEST_F(EmfCheckTest, DefectsAreNamed) {
    // The reference must pass first, or the defects found below would prove nothing about the
    // damage.
    ASSERT_FALSE(EmfDefect(sound)) << *EmfDefect(sound);
    // The last record is 20 bytes long: its type sits at eof and its size at eof + 4.
    const std::size_t eof = sound.size() - 20;  // the last record
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        const char* defect;
    };
    // Each case damages a copy: "record past the end" claims 400 bytes where only 20 remain,
    // "record of 4 bytes" claims less than the 8 that its own type and size fields need, and "no
    // end record" replaces the last record's type with 70.
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }, "the metafile is empty"},
        {"short", [](auto& b) { b.resize(60); }, "the metafile is cut short (60 bytes)"},
        {"not a header", [](auto& b) { PutU32(b, 0, 2); }, "no enhanced metafile"},
        {"no signature", [](auto& b) { b[41] = 'X'; }, "no enhanced metafile"},
        {"header size", [](auto& b) { PutU32(b, 4, 86); }, "header has a bad size (86)"},
        {"cut", [](auto& b) { b.resize(b.size() - 8); }, "the metafile is cut short"},
        {"record past the end", [eof](auto& b) { PutU32(b, eof + 4, 400); }, "damaged record at byte"},
        {"record of 4 bytes", [eof](auto& b) { PutU32(b, eof + 4, 4); }, "damaged record at byte"},
        {"no end record", [eof](auto& b) { PutU32(b, eof, 70); }, "ends without its end-of-file record"},
    };
    // Only a part of each message is matched, so a message may add detail such as the byte offset.
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = sound;
        c.damage(bytes);
        const auto defect = EmfDefect(bytes);
        ASSERT_TRUE(defect) << c.what;
        EXPECT_NE(defect->find(c.defect), std::string::npos) << c.what << ": " << *defect;
    }
}

TEST_F(EmfCheckTest, ReadingRaisesWithTheFileAndTheCause) {
    // A sound file reads back unchanged.
    EXPECT_EQ(ReadEmfFile("deck.ppt", (folder / "sound.emf").string()), sound);
    // "junk" is 4 bytes, so the cause reports a file cut short at 4 bytes, while the error names
    // the deck and not the metafile.
    std::ofstream(folder / "junk.emf") << "junk";
    try {
        ReadEmfFile("deck.ppt", (folder / "junk.emf").string());
        FAIL() << "no error";
    } catch (const RendererError& error) {
        EXPECT_EQ(error.file(), "deck.ppt");
        EXPECT_NE(error.cause().find("cut short (4 bytes)"), std::string::npos) << error.what();
    }
    EXPECT_THROW(ReadEmfFile("deck.ppt", (folder / "missing.emf").string()), RendererError);
}

TEST_F(EmfCheckTest, LibreOfficeExportsEverySlideAsAMetafile) {
    const fs::path demo = test_support::DemoDeckFolder();
    if (demo.empty()) GTEST_SKIP() << "the demo deck formats were not made (LibreOffice missing at build time)";
    LibreOfficeRenderer renderer;
    auto presentation = renderer.open(demo / "slidemint-demo.odp");
    // Slides are numbered from 1 up to slideCount inclusive.
    for (int number = 1; number <= presentation->slideCount(); ++number) {
        const fs::path file = folder / ("slide" + std::to_string(number) + ".emf");
        presentation->slide(number)->exportMetafile(file);
        const std::vector<std::uint8_t> bytes = Bytes(file);
        EXPECT_FALSE(EmfDefect(bytes)) << "slide " << number << ": " << EmfDefect(bytes).value_or("");
        // Anything larger than the header means at least one record follows it.
        EXPECT_GT(bytes.size(), kEmfHeaderSize) << "slide " << number;
    }
    // The presentation is closed before the office is quit.
    presentation->close();
    renderer.quit();
}

}  // namespace
}  // namespace slidemint
