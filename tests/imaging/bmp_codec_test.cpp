// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/imaging/bmp_codec.hpp"
#include "platform/imaging/image_file_error.hpp"
#include "sample_bitmaps.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace slidemint {
namespace {

using testing::randomBitmap;
using Bytes = std::vector<std::uint8_t>;

// Writes value little-endian into four existing bytes; it indexes rather than appends, so at + 3
// must already lie inside bytes. For example, 0x00332211 is stored as 11 22 33 00.
void putU32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}
// Writes the low 16 bits little-endian at at and at + 1; higher bits of value are dropped.
void putU16(Bytes& bytes, std::size_t at, std::uint32_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

const PixelFormat allFormats[] = {PixelFormat::Indexed1, PixelFormat::Indexed4, PixelFormat::Indexed8,
                                  PixelFormat::Bgr24, PixelFormat::Bgra32};

// Each depth goes through an encode and decode in both row orders, and the whole decoded Bitmap
// must equal the source; randomBitmap leaves the bits past each row's last pixel zero, so they do
// not affect the comparison.
TEST(BmpCodec, RoundTripsEveryDepthInBothRowOrders) {
    for (PixelFormat format : allFormats)
        for (BmpRowOrder order : {BmpRowOrder::BottomUp, BmpRowOrder::TopDown}) {
            Bitmap source = randomBitmap(13, 5, format);
            Bitmap decoded = decodeBmp(encodeBmp(source, order), "memory");
            EXPECT_EQ(decoded, source) << bitsPerPixel(format) << " bits, top-down " << (order == BmpRowOrder::TopDown);
        }
}

// A 3 x 2 8-bit picture gives a full 256-entry table of 4 bytes each, so pixels start at 14 + 40 +
// 1024 = 1078, and two rows of 3 bytes padded to 4 make the file 1086 bytes.
TEST(BmpCodec, WritesHeaderFieldsOfAPlainInfoHeader) {
    Bitmap source = randomBitmap(3, 2, PixelFormat::Indexed8);
    Bytes file = encodeBmp(source, BmpRowOrder::TopDown);
    // Assembles a little-endian 32-bit field from four bytes.
    auto u32 = [&](std::size_t at) { return file[at] | file[at + 1] << 8 | file[at + 2] << 16 | file[at + 3] << 24; };
    EXPECT_EQ(u32(2), file.size());
    EXPECT_EQ(u32(10), 14u + 40u + 256u * 4u);
    EXPECT_EQ(u32(14), 40u);
    // A top-down file stores its height negated, so the field at 22 is read as signed and must be
    // -2.
    EXPECT_EQ(static_cast<std::int32_t>(u32(22)), -2);
    EXPECT_EQ(file.size(), 14u + 40u + 1024u + 2u * 4u);
}

// LibreOffice writes a wrong total size into the file header; the pixel data
// size follows from the bitmap header instead.
TEST(BmpCodec, IgnoresAWrongFileSizeField) {
    Bitmap source = randomBitmap(10, 4, PixelFormat::Bgr24);
    // The size fields tried are zero, the header size alone and the largest value; decoding must
    // not rely on any of them to size or bound the pixel data.
    for (std::uint32_t wrongSize : {0u, 54u, 0xFFFFFFFFu}) {
        Bytes file = encodeBmp(source);
        putU32(file, 2, wrongSize);
        EXPECT_EQ(decodeBmp(file, "memory"), source) << wrongSize;
    }
}

// The 12-byte core header has 16-bit width, height, planes and depth at 18, 20, 22 and 24, and its
// table entries are 3 bytes. Two colours therefore take 6 bytes, pixels start at 14 + 12 + 6 = 32,
// and one row of 3 one-bit pixels, padded to 4 bytes, ends the file at 36.
TEST(BmpCodec, ReadsCoreHeaderWithThreeByteColourTable) {
    Bytes file(14 + 12 + 2 * 3 + 4, 0);
    file[0] = 'B';
    file[1] = 'M';
    putU32(file, 10, 14 + 12 + 6);
    putU32(file, 14, 12);
    putU16(file, 18, 3);  // width
    putU16(file, 20, 1);  // height
    putU16(file, 22, 1);
    putU16(file, 24, 1);
    const std::uint8_t palette[] = {0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00};  // red, blue as B, G, R
    std::copy(std::begin(palette), std::end(palette), file.begin() + 26);
    // Pixels take bits from the most significant end, so 0, 1, 0 select red, blue and red.
    file[32] = 0b0100'0000;
    Bitmap bitmap = decodeBmp(file, "memory");
    EXPECT_EQ(bitmap.pixelColor(0, 0), 0x0000FFu);
    EXPECT_EQ(bitmap.pixelColor(1, 0), 0xFF0000u);
    EXPECT_EQ(bitmap.pixelColor(2, 0), 0x0000FFu);
}

// Compression 3 with a 40-byte header places three 32-bit masks at 54, 58 and 62, so pixels start
// at 66. The masks put red in the lowest byte, so the stored 0x00332211 gives red 0x11, green 0x22
// and blue 0x33, which in the Bitmap's red-lowest layout is 0x332211.
TEST(BmpCodec, ReadsThirtyTwoBitsWithBitFieldMasks) {
    Bytes file(14 + 40 + 12 + 4, 0);
    file[0] = 'B';
    file[1] = 'M';
    putU32(file, 10, 14 + 40 + 12);
    putU32(file, 14, 40);
    putU32(file, 18, 1);
    putU32(file, 22, 1);
    putU16(file, 26, 1);
    putU16(file, 28, 32);
    putU32(file, 30, 3);
    putU32(file, 54, 0x000000FFu);  // red in the lowest byte
    putU32(file, 58, 0x0000FF00u);
    putU32(file, 62, 0x00FF0000u);
    putU32(file, 66, 0x00332211u);
    EXPECT_EQ(decodeBmp(file, "memory").pixelColor(0, 0), 0x332211u);
}

// A 4 x 3 run-length coded file (compression 1 = RLE8, 2 = RLE4) with a
// 16-colour table, and its rows from the top.
Bytes runLengthFile(std::uint32_t compression, const Bytes& codes) {
    // The colour table is all zero and the height is positive, so rows are stored bottom-up;
    // pixels start right after the 16-entry table at 118, and the codes are appended there.
    Bytes file(14 + 40 + 16 * 4, 0);
    file[0] = 'B';
    file[1] = 'M';
    putU32(file, 10, 14 + 40 + 16 * 4);
    putU32(file, 14, 40);
    putU32(file, 18, 4);
    putU32(file, 22, 3);
    putU16(file, 26, 1);
    putU16(file, 28, compression == 1 ? 8 : 4);
    putU32(file, 30, compression);
    putU32(file, 46, 16);
    file.insert(file.end(), codes.begin(), codes.end());
    return file;
}

// Runs, line ends, an absolute run with its padding, a delta and the end of
// the bitmap, in both codings: the bottom row is 5 5 5 7 (5 6 5 7 in RLE4,
// whose runs alternate two indices), the middle 1 2 3 0, the top 0 0 9 9.
TEST(BmpCodec, ReadsRunLengthCodedPixels) {
    struct Case {
        const char* name;
        Bytes file;
        std::vector<std::vector<unsigned>> rows;
    };
    // Trace of RLE8: "3 5" and "1 7" fill the bottom row; "0 0" ends the line; "0 3 1 2 3" is an
    // absolute run of three plus one padding byte to reach a 16-bit boundary, leaving x = 3 at
    // index 0; "0 2 2 0" moves right by 2; "2 9" fills x = 2 and 3 of the top row; "0 1" ends the
    // bitmap. The cut-short case stops after a run of four 5s and one lone byte, with no error,
    // leaving the other rows at 0.
    const Case cases[] = {
        {"RLE8",
         runLengthFile(1, {3, 5, 1, 7, 0, 0, 0, 3, 1, 2, 3, 0, 0, 0, 0, 2, 2, 0, 2, 9, 0, 1}),
         {{0, 0, 9, 9}, {1, 2, 3, 0}, {5, 5, 5, 7}}},
        {"RLE4",
         runLengthFile(2, {3, 0x56, 1, 0x70, 0, 0, 0, 3, 0x12, 0x30, 0, 0, 0, 2, 2, 0, 2, 0x99, 0, 1}),
         {{0, 0, 9, 9}, {1, 2, 3, 0}, {5, 6, 5, 7}}},
        {"codes cut short", runLengthFile(1, {4, 5, 0}), {{0, 0, 0, 0}, {0, 0, 0, 0}, {5, 5, 5, 5}}},
    };
    // Expected rows are listed top to bottom, and indices are compared rather than colours because
    // every table entry is black.
    for (const Case& c : cases) {
        const Bitmap bitmap = decodeBmp(c.file, "memory");
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(bitmap.pixelIndex(x, y), c.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)])
                    << c.name << " at " << x << "," << y;
    }
}

// damage changes a copy of a valid file, and cause is a piece of text that the error message must
// contain.
struct Defect {
    const char* name;
    std::function<void(Bytes&)> damage;
    const char* cause;
};

TEST(BmpCodec, RejectsMalformedFilesWithTheFileNameAndCause) {
    const Defect defects[] = {
        {"empty", [](Bytes& f) { f.clear(); }, "truncated file header"},
        {"signature", [](Bytes& f) { f[0] = 'X'; }, "no \"BM\" signature"},
        {"cut in file header", [](Bytes& f) { f.resize(10); }, "truncated file header"},
        {"header size", [](Bytes& f) { putU32(f, 14, 20); }, "unsupported bitmap header size 20"},
        {"cut in bitmap header", [](Bytes& f) { f.resize(30); }, "truncated bitmap header"},
        {"zero width", [](Bytes& f) { putU32(f, 18, 0); }, "invalid bitmap width 0"},
        {"negative width", [](Bytes& f) { putU32(f, 18, static_cast<std::uint32_t>(-5)); }, "invalid bitmap width -5"},
        {"zero height", [](Bytes& f) { putU32(f, 22, 0); }, "invalid bitmap height 0"},
        {"most negative height", [](Bytes& f) { putU32(f, 22, 0x80000000u); }, "invalid bitmap height"},
        {"huge", [](Bytes& f) { putU32(f, 18, 70000); }, "too large"},
        {"depth 16", [](Bytes& f) { putU16(f, 28, 16); }, "16 bits per pixel are not supported"},
        {"depth 7", [](Bytes& f) { putU16(f, 28, 7); }, "7 bits per pixel are not supported"},
        {"run-length of another depth", [](Bytes& f) { putU32(f, 30, 2); }, "run-length compressed bitmaps need 4"},
        {"unknown compression", [](Bytes& f) { putU32(f, 30, 99); }, "unknown compression 99"},
        {"bit fields on 8 bits", [](Bytes& f) { putU32(f, 30, 3); }, "bit-field masks with 8 bits"},
        {"colour count", [](Bytes& f) { putU32(f, 46, 1000); }, "colour table of 1000 entries"},
        {"cut in colour table", [](Bytes& f) { f.resize(14 + 40 + 100); }, "truncated colour table"},
        {"offset in headers", [](Bytes& f) { putU32(f, 10, 20); }, "lies inside the headers"},
        {"offset past end", [](Bytes& f) { putU32(f, 10, 0x7FFFFFF0u); }, "truncated pixel data"},
        {"cut in pixels", [](Bytes& f) { f.pop_back(); }, "truncated pixel data"},
        {"taller than data", [](Bytes& f) { putU32(f, 22, 60000); }, "truncated pixel data"},
    };
    // The valid file is 9 x 4 at 8 bits: 14 + 40 + 1024 bytes of headers and table, then rows of 9
    // bytes padded to 12. Each defect is measured against that layout; for example, cutting the
    // file to 154 bytes ends it inside the table.
    const Bytes good = encodeBmp(randomBitmap(9, 4, PixelFormat::Indexed8));
    for (const Defect& defect : defects) {
        Bytes file = good;
        defect.damage(file);
        try {
            decodeBmp(file, "slide.bmp");
            ADD_FAILURE() << defect.name << ": no error";
        } catch (const ImageFileError& error) {
            std::string message = error.what();
            // rfind with position 0 only matches at the start, so the message must begin with the
            // file name passed in followed by ": ".
            EXPECT_EQ(message.rfind("slide.bmp: ", 0), 0u) << defect.name << ": " << message;
            EXPECT_NE(message.find(defect.cause), std::string::npos) << defect.name << ": " << message;
        }
    }
}

// The inner catch checks the exact message and then rethrows, so EXPECT_THROW also checks the
// exception type.
TEST(BmpCodec, MissingFileNamesThePath) {
    EXPECT_THROW(
        {
            try {
                readBmpFile("/nonexistent/Slide0001.bmp");
            } catch (const ImageFileError& error) {
                EXPECT_STREQ(error.what(), "/nonexistent/Slide0001.bmp: the file cannot be opened");
                throw;
            }
        },
        ImageFileError);
}

// Files from netpbm, a writer we did not write, decode to the same pixels.
TEST(BmpCodec, ReadsFilesOfAnotherWriter) {
    // The test is skipped when ppmtobmp is not on the path.
    if (std::system("command -v ppmtobmp >/dev/null 2>&1") != 0) GTEST_SKIP() << "netpbm is not installed";
    // The folder name includes the process id, so runs in separate processes do not share files.
    auto folder = std::filesystem::temp_directory_path() / ("bmp_codec_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Bitmap source = randomBitmap(11, 3, PixelFormat::Bgr24);
    {
        std::ofstream ppm(folder / "in.ppm", std::ios::binary);
        ppm << "P6\n11 3\n255\n";
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 11; ++x) {
                std::uint32_t c = source.pixelColor(x, y);
                // P6 stores red, green, blue in that order, and pixelColor keeps red in the lowest
                // byte, so the bytes are written low first.
                ppm.put(static_cast<char>(c & 0xFF)).put(static_cast<char>(c >> 8 & 0xFF)).put(static_cast<char>(c >> 16));
            }
    }
    for (const char* bits : {"24", "8"}) {
        std::string command = "ppmtobmp -windows -bpp " + std::string(bits) + " " + (folder / "in.ppm").string() +
                              " > " + (folder / "out.bmp").string() + " 2>/dev/null";
        // 11 x 3 pixels have at most 33 colours, below the 200 asked of pnmquant, so the 8-bit
        // file is expected to keep every colour exactly.
        if (std::string(bits) == "8") {
            // Eight bits per pixel needs at most 256 colours: quantise first.
            command = "pnmquant 200 " + (folder / "in.ppm").string() + " 2>/dev/null | ppmtobmp -windows -bpp 8 > " +
                      (folder / "out.bmp").string() + " 2>/dev/null";
        }
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        Bitmap decoded = readBmpFile((folder / "out.bmp").string());
        ASSERT_EQ(decoded.width(), 11);
        ASSERT_EQ(decoded.height(), 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 11; ++x) EXPECT_EQ(decoded.pixelColor(x, y), source.pixelColor(x, y)) << bits;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace slidemint
