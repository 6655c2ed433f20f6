// SPDX-License-Identifier: GPL-2.0-or-later
// Metafiles from users' files: broken records are skipped or end playback
// with an error naming the cause; nothing is read outside the data.

#include <gmock/gmock.h>

#include "engine/metafile/metafile_error.hpp"
#include "tests/metafile/metafile_fixture.hpp"

namespace slidemint::testing {
namespace {

// Feeds hand-built and malformed record bytes to the metafile player and checks that it either
// warns and carries on or stops with an error naming the cause. raw and stretchDIBitsWith pack
// 32-bit words into little-endian bytes for addBytes, and claimedHeader supplies a bitmap header
// whose size need not match the data. BadRecordTest expects the first warning to contain a given
// substring and a later line to still play. BrokenFileTest checks both paths: the engine's
// OnErrorMessage callback and playDirect throwing EInvalidMetafile. LimitsTest covers a file
// without an EOF record, the pixel-work budget, and the caps on font height and SaveDC depth.
std::vector<std::uint8_t> raw(std::initializer_list<std::uint32_t> words) {
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t w : words)
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(w >> (8 * i)));
    return bytes;
}

// A 24-bit bitmap header claiming the given size.
std::vector<std::uint32_t> claimedHeader(std::int32_t width, std::int32_t height) {
    // The 40 is the header's own size, and 1 | 24 << 16 packs one plane into the low 16 bits and
    // 24 bits per pixel into the high 16; the remaining six words are zero.
    return {40, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 1 | 24 << 16, 0, 0, 0, 0, 0, 0};
}

struct BadRecordCase {
    const char* name;
    std::function<void(EmfWriter&)> write;
    const char* warning;  // expected in the player's warnings
};

void PrintTo(const BadRecordCase& c, std::ostream* os) { *os << c.name; }

class BadRecordTest : public MetafileTest, public ::testing::WithParamInterface<BadRecordCase> {};

TEST_P(BadRecordTest, RecordIsSkippedWithAWarningAndPlaybackGoesOn) {
    // The broken record is written first and the line after it, so a single shape item shows that
    // playback went past the broken record.
    GetParam().write(emf);
    moveLine(1, 2, 3, 4);
    // playDirect returns the player so its warnings can be read; the items themselves go to the
    // engine.
    const auto player = playDirect(emf.finish());
    ASSERT_FALSE(player->Warnings().empty());
    EXPECT_THAT(player->Warnings().front(), ::testing::HasSubstr(GetParam().warning));
    EXPECT_EQ(engine.itemsOf<TveShapeItem>().size(), 1u);  // the records after it still play
}

std::vector<std::uint8_t> stretchDIBitsWith(std::uint32_t offBmi, std::uint32_t cbBmi, std::uint32_t offBits,
                                            std::uint32_t cbBits, const std::vector<std::uint32_t>& tail) {
    std::vector<std::uint32_t> words{81, 0, 0, 0, 10, 10, 0, 0, 0, 0, 1, 1, offBmi, cbBmi, offBits, cbBits, 0,
                                     0x00CC0020, 1, 1};
    words.insert(words.end(), tail.begin(), tail.end());
    // The size word is patched to the real byte count, so the record fits and only the bitmap
    // offsets and counts are wrong. The fixed part is 20 words (80 bytes), so offBmi 80 points at
    // the tail, and a 40-byte header ends at 120.
    words[1] = static_cast<std::uint32_t>(words.size() * 4);
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t w : words)
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(w >> (8 * i)));
    return bytes;
}

// HugeBitmap and BitmapBitsShorterThanTheRows both put 4 bytes of bits at 120, right after the
// header. A 64 by 64 bitmap at 24 bits needs 192 bytes per row, far more than 4, while 100000 by
// 100000 draws the "too large" warning instead.
const BadRecordCase badRecordCases[] = {
    {"PolylineCountOverflows",
     [](EmfWriter& e) { e.addBytes(raw({4, 36, 0, 0, 10, 10, 0x40000001, 1, 2})); }, "run past the record"},
    {"PolyPolygonCountsDisagree",
     [](EmfWriter& e) { e.addBytes(raw({8, 48, 0, 0, 9, 9, 2, 1, 0xFFFFFFFF, 2, 0, 0})); }, "add up to"},
    {"CreationIndexOutsideTheTable",
     [](EmfWriter& e) { e.addBytes(raw({38, 28, 70000, 0, 1, 0, 0})); }, "outside the object table"},
    {"BitmapOffsetsOutsideTheRecord",
     [](EmfWriter& e) { e.addBytes(stretchDIBitsWith(80, 40, 4000, 12, claimedHeader(2, 2))); }, "run past the record"},
    {"HugeBitmap",
     [](EmfWriter& e) { e.addBytes(stretchDIBitsWith(80, 40, 120, 4, [] {
         auto h = claimedHeader(100000, 100000);
         h.push_back(0);
         return h;
     }())); },
     "too large"},
    {"BitmapBitsShorterThanTheRows",
     [](EmfWriter& e) { e.addBytes(stretchDIBitsWith(80, 40, 120, 4, [] {
         auto h = claimedHeader(64, 64);
         h.push_back(0);
         return h;
     }())); },
     "bitmap"},
    {"TextCountOverflows",
     [](EmfWriter& e) { e.addBytes(raw({84, 76, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0xFFFFFFF0, 76, 0, 0, 0, 0, 0, 0})); },
     "run past the record"},
    {"TransformThatIsNotANumber",
     [](EmfWriter& e) { e.addBytes(raw({35, 32, 0x7FC00000, 0, 0, 0x3F800000, 0, 0})); }, "finite"},
    {"ZeroScaleDenominator",
     [](EmfWriter& e) { e.addBytes(raw({31, 24, 1, 0, 1, 1})); }, "denominator"},
};

INSTANTIATE_TEST_SUITE_P(Metafile, BadRecordTest, ::testing::ValuesIn(badRecordCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct BrokenFileCase {
    const char* name;
    std::vector<std::uint8_t> (*bytes)(EmfWriter&);
    const char* error;
};

void PrintTo(const BrokenFileCase& c, std::ostream* os) { *os << c.name; }

class BrokenFileTest : public MetafileTest, public ::testing::WithParamInterface<BrokenFileCase> {};

TEST_P(BrokenFileTest, PlaybackEndsWithAnErrorNamingTheCause) {
    std::vector<std::uint8_t> bytes = GetParam().bytes(emf);
    std::string message;
    // The callback receives the error as a unique_ptr and keeps only its message.
    engine.OnErrorMessage = [&](TveCustomDocumentEngine&, std::unique_ptr<EngineError> error) { message = error->what(); };
    // Played through the engine, the error is reported through OnErrorMessage; the same bytes
    // played directly must throw.
    engine.PlayMetafile(TMetafile(bytes, 10, 10));
    EXPECT_THAT(message, ::testing::HasSubstr(GetParam().error));
    EXPECT_THROW(playDirect(bytes), EInvalidMetafile);
}

const BrokenFileCase brokenFileCases[] = {
    {"SizePastTheEnd",
     [](EmfWriter& e) {
         // A record claiming 4000 bytes in a much shorter file; finish(false) adds no EOF record
         // after it.
         e.addBytes(raw({27, 4000, 1, 1}));
         return e.finish(false);
     },
     "runs past the end"},
    {"SizeNotAMultipleOfFour",
     [](EmfWriter& e) {
         e.addBytes(raw({27, 14, 1, 1}));
         return e.finish(false);
     },
     "invalid size"},
    {"CutOffRecordHeader",
     [](EmfWriter& e) {
         auto bytes = e.finish(false);
         // Four bytes are fewer than a record's type and size words, so the last record header is
         // cut off.
         bytes.insert(bytes.end(), {27, 0, 0, 0});
         return bytes;
     },
     "cut off"},
    {"NotAMetafile", [](EmfWriter&) { return std::vector<std::uint8_t>(200, 'x'); }, "header"},
};

INSTANTIATE_TEST_SUITE_P(Metafile, BrokenFileTest, ::testing::ValuesIn(brokenFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

class LimitsTest : public MetafileTest {};

TEST_F(LimitsTest, MetafileWithoutEofStillClosesItsFigures) {
    moveLine(1, 2, 3, 4);
    const auto player = playDirect(emf.finish(false));
    ASSERT_EQ(player->Warnings().size(), 1u);
    EXPECT_THAT(player->Warnings()[0], ::testing::HasSubstr("without an EOF"));
    EXPECT_EQ(engine.itemsOf<TveEOFItem>().size(), 1u);
}

TEST_F(LimitsTest, BitmapWorkBeyondTheBudgetIsSkipped) {
    for (int i = 0; i < 3; ++i) {
        TestDib dib = dib24(10, 10, std::vector<std::uint32_t>(100, 0));
        emf.add(U_EMRSTRETCHDIBITS_set(rectl(0, 0, 10, 10), pointl(0, 0), pointl(10, 10), pointl(0, 0), pointl(10, 10),
                                       U_DIB_RGB_COLORS, U_SRCAND, dib.info(), dib.bitsSize(), dib.pixels()));
    }
    TveMetafileProcessor player(engine, 0, 0);
    player.MaxPixelWork = 450;  // two blits: each decodes and draws 100 pixels (the second merges)
    // At 200 work per blit, the first two reach 400 and the third would reach 600, past the 450
    // budget, so only the third is skipped, with a single warning.
    player.Play(emf.finish(), "test.emf");
    ASSERT_EQ(player.Warnings().size(), 1u);
    EXPECT_THAT(player.Warnings()[0], ::testing::HasSubstr("pixel operations"));
    EXPECT_EQ(engine.itemsOf<TveImageItem>().size(), 1u);
}

TEST_F(LimitsTest, HugeFontHeightIsCapped) {
    // INT32_MIN has no positive int32 counterpart, so its magnitude cannot be taken by negation;
    // the size comes out capped at 16384.
    selectFont(1, "Arial", std::numeric_limits<std::int32_t>::min());
    textOutW(0, 0, u"x");
    // The second text repeats with baseline alignment, which shifts by the ascent of the capped
    // height; both texts must still produce items.
    emf.add(U_EMRSETTEXTALIGN_set(U_TA_BASELINE));
    textOutW(0, 0, u"x");
    play();
    const auto texts = engine.itemsOf<TveTextItem>();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->Font.Size, 16384);
}

TEST_F(LimitsTest, DeepSaveDCNestingIsCapped) {
    for (int i = 0; i < 5000; ++i) emf.add(U_EMRSAVEDC_set());
    // 5000 saves exceed the cap, and the negative argument restores relative to the current depth.
    emf.add(U_EMRRESTOREDC_set(-4096));
    const auto player = playDirect(emf.finish());
    ASSERT_FALSE(player->Warnings().empty());
    EXPECT_THAT(player->Warnings()[0], ::testing::HasSubstr("saved states"));
    EXPECT_EQ(engine.itemsOf<TveClipItem>().size(), 1u);
}

}  // namespace
}  // namespace slidemint::testing
