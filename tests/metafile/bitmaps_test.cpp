// SPDX-License-Identifier: GPL-2.0-or-later
// Blit records: pictures, raster operations, two-pass blits merged into
// one picture, banded pictures and blits without a bitmap.

#include "tests/metafile/metafile_fixture.hpp"

#include <algorithm>
#include <cstring>

namespace slidemint::testing {
namespace {

// Colours keep red in the lowest byte and blue in the third.
constexpr std::uint32_t red = 0x0000FF, blue = 0xFF0000, black = 0, white = 0xFFFFFF;

class BitmapsTest : public MetafileTest {
protected:
    // Every call covers the same 40 x 20 destination at (10, 10), taking width x height source
    // pixels from (0, 0), so successive blits overlap exactly.
    void stretchDIBits(TestDib dib, int width, int height, std::uint32_t rop) {
        emf.add(U_EMRSTRETCHDIBITS_set(rectl(0, 0, 40, 20), pointl(10, 10), pointl(40, 20), pointl(0, 0),
                                       pointl(width, height), U_DIB_RGB_COLORS, rop, dib.info(), dib.bitsSize(),
                                       dib.pixels()));
    }
    // Looks up the image an item refers to, expecting it to be a TBitmap.
    const Bitmap& pictureOf(const TveImageItem& item) {
        const auto* bitmap = dynamic_cast<const TBitmap*>(engine.ImageAt(item.ImageIndex));
        EXPECT_NE(bitmap, nullptr);
        return bitmap->bitmap();
    }
};

// The identity transform maps the 2 x 1 destination at (5, 6) to an item at the area's origin plus
// (5, 6), sized 2 x 1.
TEST_F(BitmapsTest, BitBltPlacesItsPicture) {
    TestDib dib = dib24(2, 1, {red, blue});
    emf.add(U_EMRBITBLT_set(rectl(0, 0, 2, 1), pointl(5, 6), pointl(2, 1), pointl(0, 0), xform(1, 0, 0, 1, 0, 0),
                            colorref(0), U_DIB_RGB_COLORS, U_SRCCOPY, dib.info(), dib.bitsSize(), dib.pixels()));
    play();
    const auto images = engine.itemsOf<TveImageItem>();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ((TveRect{images[0]->X, images[0]->Y, images[0]->Width, images[0]->Height}),
              (TveRect{area.Left + 5, area.Top + 6, 2, 1}));
    const Bitmap& picture = pictureOf(*images[0]);
    EXPECT_EQ(picture.pixelColor(0, 0), red);
    EXPECT_EQ(picture.pixelColor(1, 0), blue);
}

// On the white ground, AND with the mask gives black then white, and OR with the image gives black
// | red = red and white | black = white. The two passes must end up as one item and one stored
// image.
TEST_F(BitmapsTest, TwoPassMaskedBlitBecomesOnePicture) {
    // The mask is black where the image shows; the image is black where
    // the ground shows.
    stretchDIBits(dib24(2, 1, {black, white}), 2, 1, U_SRCAND);
    stretchDIBits(dib24(2, 1, {red, black}), 2, 1, U_SRCPAINT);
    play();
    const auto images = engine.itemsOf<TveImageItem>();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(engine.ImageCount(), 1);
    const Bitmap& picture = pictureOf(*images[0]);
    EXPECT_EQ(picture.pixelColor(0, 0), red);
    EXPECT_EQ(picture.pixelColor(1, 0), white);
}

// A MASKBLT record of a source and a mask over (0, 0)-(2, 1), laid out by
// hand (libuemf 0.2.8 places the mask's header over the source's bits).
std::vector<std::uint8_t> maskBlt(TestDib& source, TestDib& mask, std::uint32_t rop) {
    // 32 words make the 128-byte fixed part. Indices 4 and 5 are the bounds' right and bottom, 8
    // and 9 the destination size, and 21 to 24 and 28 to 31 the offset and size of each header and
    // its bits. Fields left at 0 put the destination, source and mask at (0, 0). Each offset is
    // measured from the record's start and follows the parts before it.
    std::vector<std::uint32_t> fixed(32, 0);
    const auto size = [](const std::vector<std::uint8_t>& v) { return static_cast<std::uint32_t>(v.size()); };
    const std::uint32_t offBmi = 128, offBits = offBmi + size(source.header);
    const std::uint32_t offMask = offBits + size(source.bits), offMaskBits = offMask + size(mask.header);
    fixed[0] = U_EMR_MASKBLT;
    fixed[1] = offMaskBits + size(mask.bits);
    fixed[4] = 2, fixed[5] = 1;            // bounds
    fixed[8] = 2, fixed[9] = 1;            // destination size
    fixed[10] = rop;
    // 0x3F800000 is the IEEE-754 bit pattern of 1.0f, placed in the transform's two diagonal
    // entries.
    fixed[13] = fixed[16] = 0x3F800000;    // source transform: identity
    fixed[21] = offBmi, fixed[22] = size(source.header), fixed[23] = offBits, fixed[24] = size(source.bits);
    fixed[28] = offMask, fixed[29] = size(mask.header), fixed[30] = offMaskBits, fixed[31] = size(mask.bits);
    std::vector<std::uint8_t> record(reinterpret_cast<const std::uint8_t*>(fixed.data()),
                                     reinterpret_cast<const std::uint8_t*>(fixed.data()) + 128);
    for (const auto* part : {&source.header, &source.bits, &mask.header, &mask.bits})
        record.insert(record.end(), part->begin(), part->end());
    return record;
}

TEST_F(BitmapsTest, MaskedBlitTakesTheSourceWhereTheMaskIsSet) {
    TestDib source = dib24(2, 1, {red, blue});
    // The mask bit is set for pixel 0 and clear for pixel 1.
    TestDib mask = dib1({"10"});
    const std::uint32_t copyWhereSetKeepElsewhere = 0xAACC0020;
    emf.addBytes(maskBlt(source, mask, copyWhereSetKeepElsewhere));
    play();
    const auto images = engine.itemsOf<TveImageItem>();
    ASSERT_EQ(images.size(), 1u);
    const Bitmap& picture = pictureOf(*images[0]);
    EXPECT_EQ(picture.pixelColor(0, 0), red);
    EXPECT_EQ(picture.pixelColor(1, 0), white);
}

struct RopCase {
    const char* name;
    std::uint32_t rop;
    std::uint32_t expected;  // source red on the white ground, brush blue
};

// Lets gtest print a case by its name rather than its raw bytes.
void PrintTo(const RopCase& c, std::ostream* os) { *os << c.name; }

class RasterOperationTest : public BitmapsTest, public ::testing::WithParamInterface<RopCase> {};

// The solid blue brush is created in slot 1 and selected, so operations that use a pattern draw
// with blue.
TEST_P(RasterOperationTest, NewPictureIsTheSourceDrawnWithTheOperation) {
    emf.add(U_EMRCREATEBRUSHINDIRECT_set(1, logbrush_set(U_BS_SOLID, colorref(blue), 0)));
    emf.add(U_EMRSELECTOBJECT_set(1));
    stretchDIBits(dib24(1, 1, {red}), 1, 1, GetParam().rop);
    play();
    ASSERT_EQ(engine.itemsOf<TveImageItem>().size(), 1u);
    EXPECT_EQ(pictureOf(*engine.itemsOf<TveImageItem>()[0]).pixelColor(0, 0), GetParam().expected);
}

// Traced on a white ground with red source and blue brush: SrcInvert white ^ red = 0xFFFF00,
// SrcErase red & ~white = 0, NotSrcCopy ~red = 0xFFFF00, MergeCopy red & blue = 0, SrcAnd red &
// white = red, SrcPaint red | white = white.
const RopCase ropCases[] = {
    {"SrcCopy", U_SRCCOPY, red},          {"SrcAnd", U_SRCAND, red},
    {"SrcPaint", U_SRCPAINT, white},      {"SrcInvert", U_SRCINVERT, 0xFFFF00},
    {"SrcErase", U_SRCERASE, 0},          {"NotSrcCopy", U_NOTSRCCOPY, 0xFFFF00},
    {"MergeCopy", U_MERGECOPY, 0},        {"PatCopy", U_PATCOPY, blue},
    {"Blackness", U_BLACKNESS, black},    {"Whiteness", U_WHITENESS, white},
};

// Each instantiated test is named after its case.
INSTANTIATE_TEST_SUITE_P(Metafile, RasterOperationTest, ::testing::ValuesIn(ropCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Three 4 x 2 bands, starting at scans 0, 2 and 4, fill one 4 x 6 area. They are expected to merge
// into one 4 x 6 picture whose rows 0-1, 2-3 and 4-5 are red, blue and black.
TEST_F(BitmapsTest, BandedSetDIBitsToDeviceGrowsOnePicture) {
    const std::uint32_t colors[] = {red, blue, black};
    for (std::uint32_t band = 0; band < 3; ++band) {
        TestDib dib = dib24(4, 2, std::vector<std::uint32_t>(8, colors[band]));
        emf.add(U_EMRSETDIBITSTODEVICE_set(rectl(0, 0, 4, 6), pointl(10, 10), pointl(0, 0), pointl(4, 2),
                                           U_DIB_RGB_COLORS, band * 2, 2, dib.info(), dib.bitsSize(), dib.pixels()));
    }
    play();
    const auto images = engine.itemsOf<TveImageItem>();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->Height, 6);
    const Bitmap& picture = pictureOf(*images[0]);
    ASSERT_EQ(picture.height(), 6);
    EXPECT_EQ(picture.width(), 4);
    EXPECT_EQ(picture.pixelColor(3, 1), red);
    EXPECT_EQ(picture.pixelColor(0, 2), blue);
    EXPECT_EQ(picture.pixelColor(2, 5), black);
}

// Both blits have no bitmap and use PATCOPY with the red brush. A 30 x 40 size gives a rectangle
// from (10, 20) to (40, 60), and a height of 0 gives a line instead.
TEST_F(BitmapsTest, BlitWithoutBitmapFillsARectangleOrDrawsALine) {
    emf.add(U_EMRCREATEBRUSHINDIRECT_set(1, logbrush_set(U_BS_SOLID, colorref(red), 0)));
    emf.add(U_EMRSELECTOBJECT_set(1));
    emf.add(U_EMRSETROP2_set(U_R2_COPYPEN));
    emf.add(U_EMRBITBLT_set(rectl(0, 0, 0, 0), pointl(10, 20), pointl(30, 40), pointl(0, 0),
                            xform(1, 0, 0, 1, 0, 0), colorref(0), U_DIB_RGB_COLORS, U_PATCOPY, nullptr, 0, nullptr));
    emf.add(U_EMRBITBLT_set(rectl(0, 0, 0, 0), pointl(10, 20), pointl(30, 0), pointl(0, 0),
                            xform(1, 0, 0, 1, 0, 0), colorref(0), U_DIB_RGB_COLORS, U_PATCOPY, nullptr, 0, nullptr));
    play();
    const auto shapes = engine.itemsOf<TveShapeItem>();
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0]->Kind, skRectangle);
    EXPECT_EQ(shapes[0]->Points, (std::vector<TvePoint>{{area.Left + 10, area.Top + 20}, {area.Left + 40, area.Top + 60}}));
    EXPECT_EQ(*shapes[0]->Brush, (TBrush{red, bsSolid}));
    EXPECT_EQ(shapes[0]->Pen.Color, red);  // R2_COPYPEN: the pen takes the brush colour
    EXPECT_EQ(shapes[1]->Kind, skLine);
    EXPECT_EQ(shapes[1]->Pen.Color, red);
}

// A cropped picture: StretchDIBits draws only its source rectangle. The
// rectangle's y counts from the top of a top-down bitmap and from the
// bottom row of a bottom-up one.
TEST_F(BitmapsTest, StretchDIBitsShowsOnlyItsSourceRectangle) {
    const std::uint32_t green = 0x00FF00, grey = 0x808080;
    // Rows top to bottom: red blue green white / black grey red blue.
    const std::vector<std::uint32_t> colors = {red, blue, green, white, black, grey, red, blue};
    struct Case {
        const char* name;
        bool bottomUp;
        int x, y, width, height;
        std::vector<std::uint32_t> shown;  // rows top to bottom
    };
    const Case cases[] = {
        {"the middle columns", false, 1, 0, 2, 2, {blue, green, grey, red}},
        {"the top row's right half", false, 2, 0, 2, 1, {green, white}},
        {"the top row of a bottom-up bitmap counts from its last row", true, 0, 1, 2, 1, {red, blue}},
        {"the whole bitmap", false, 0, 0, 4, 2, colors},
        {"a rectangle reaching outside: the whole bitmap", false, 3, 0, 2, 2, colors},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts a new metafile, but the engine keeps items from earlier cases, so the
        // count is taken first and exactly one new item is expected.
        emf = EmfWriter{800, 600};
        TestDib dib = dib24(4, 2, colors);
        // dib24 stores rows top-down with a negative height. Negating the height and swapping the
        // two rows makes a bottom-up file of the same picture, so only the meaning of the source y
        // changes.
        if (c.bottomUp) {
            U_BITMAPINFOHEADER header;
            std::memcpy(&header, dib.header.data(), sizeof header);
            header.biHeight = -header.biHeight;
            std::memcpy(dib.header.data(), &header, sizeof header);
            const std::size_t stride = dib.bits.size() / 2;
            std::swap_ranges(dib.bits.begin(), dib.bits.begin() + static_cast<std::ptrdiff_t>(stride),
                             dib.bits.begin() + static_cast<std::ptrdiff_t>(stride));
        }
        const std::size_t before = engine.itemsOf<TveImageItem>().size();
        emf.add(U_EMRSTRETCHDIBITS_set(rectl(0, 0, 40, 20), pointl(10, 10), pointl(40, 20), pointl(c.x, c.y),
                                       pointl(c.width, c.height), U_DIB_RGB_COLORS, U_SRCCOPY,
                                       dib.info(), dib.bitsSize(), dib.pixels()));
        play();
        const auto images = engine.itemsOf<TveImageItem>();
        ASSERT_EQ(images.size(), before + 1);
        // Cropping does not move or resize the item: it still covers the 40 x 20 destination at
        // (10, 10).
        EXPECT_EQ((TveRect{images.back()->X, images.back()->Y, images.back()->Width, images.back()->Height}),
                  (TveRect{area.Left + 10, area.Top + 10, 40, 20}));
        const Bitmap& picture = pictureOf(*images.back());
        // Cases that expect the whole bitmap use all 4 columns, even when their source rectangle
        // is narrower; the others use the rectangle's width.
        const int columns = c.shown.size() == colors.size() ? 4 : c.width;
        ASSERT_EQ(picture.width(), columns);
        for (std::size_t i = 0; i < c.shown.size(); ++i)
            EXPECT_EQ(picture.pixelColor(static_cast<int>(i) % columns, static_cast<int>(i) / columns), c.shown[i])
                << i;
    }
}

}  // namespace
}  // namespace slidemint::testing
