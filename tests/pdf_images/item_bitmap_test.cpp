// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/image_errors.hpp"
#include "pdf/images/item_bitmap.hpp"
#include "platform/imaging/jpeg_codec.hpp"

#include <gtest/gtest.h>

namespace slidemint {
namespace {

// A 4 x 2 picture of one colour with a single different pixel at (0, 0). This lets the scaling and
// colour tests tell which source pixel ended up where.
TBitmap twoColourPicture() {
    Bitmap bitmap(4, 2, PixelFormat::Bgr24);
    bitmap.fill(0x00FFFFu);
    bitmap.setPixelColor(0, 0, 0x102030u);
    return TBitmap(bitmap);
}

// Without ActualSize, PrepareItemBitmap sets StretchImage on the settings it is given and hands
// back the source pixels at their own 4 x 2 size.
TEST(PrepareItemBitmap, KeepsThePicturesOwnSizeAndMarksItStretched) {
    TveImageItem item;
    item.Width = 400;
    item.Height = 300;
    TveImageSettings settings;
    TBitmap picture = twoColourPicture();
    PreparedBitmap prepared = PrepareItemBitmap(item, settings, picture, 0xFFFFFFu);
    EXPECT_TRUE(settings.StretchImage);
    // The first check compares contents. The second compares addresses, so it passes only if the
    // prepared bitmap is the source object itself.
    EXPECT_EQ(prepared.get(), picture.bitmap());
    EXPECT_EQ(&prepared.get(), &picture.bitmap());  // encoded without a copy
}

TEST(PrepareItemBitmap, ActualSizeStretchesToTheRoundedItemSize) {
    TveImageItem item;
    item.Width = 8.5;  // ties go to the even neighbour
    item.Height = 3.5;
    TveImageSettings settings;
    settings.ActualSize = true;
    TBitmap picture = twoColourPicture();
    PreparedBitmap prepared = PrepareItemBitmap(item, settings, picture, 0xFFFFFFu);
    EXPECT_FALSE(settings.StretchImage);
    // Both halves round to the even neighbour: 8.5 gives 8 and 3.5 gives 4.
    ASSERT_EQ(prepared.get().width(), 8);
    ASSERT_EQ(prepared.get().height(), 4);
    // The 4 x 2 picture is doubled both ways into 8 x 4. Destination (1, 1) lies in the block of
    // source (0, 0), and (2, 1) lies in the block of source (1, 0).
    EXPECT_EQ(prepared.get().pixelColor(1, 1), 0x102030u);
    EXPECT_EQ(prepared.get().pixelColor(2, 1), 0x00FFFFu);
}

TEST(PrepareItemBitmap, TransparentPictureIsAndedWithTheGround) {
    TveImageItem item;
    TveImageSettings settings;
    settings.TransparentImage = true;
    TBitmap picture = twoColourPicture();
    PreparedBitmap prepared = PrepareItemBitmap(item, settings, picture, 0xF0F0F0u);
    // Each pixel is combined bitwise AND with the ground passed as the last argument. The fill
    // colour 0x00FFFF and 0xF0F0F0 give 0x00F0F0 at (3, 1).
    EXPECT_EQ(prepared.get().pixelColor(0, 0), 0x102030u & 0xF0F0F0u);
    EXPECT_EQ(prepared.get().pixelColor(3, 1), 0x00F0F0u);
}

TEST(PrepareItemBitmap, OneBitFormatGivesABlackAndWhiteBitmap) {
    TveImageItem item;
    TveImageSettings settings;
    settings.ImagePixelFormat = pf1bit;
    TBitmap picture = twoColourPicture();
    PreparedBitmap prepared = PrepareItemBitmap(item, settings, picture, 0xFFFFFFu);
    // The result must really be an indexed one-bit bitmap. The dark marked pixel becomes black and
    // the light fill becomes white.
    ASSERT_EQ(prepared.get().pixelFormat(), PixelFormat::Indexed1);
    EXPECT_EQ(prepared.get().pixelColor(0, 0), 0x000000u);
    EXPECT_EQ(prepared.get().pixelColor(1, 0), 0xFFFFFFu);
}

TEST(GraphicPixels, DecodesJpegAndBlanksMetafiles) {
    Bitmap source(3, 2, PixelFormat::Bgr24);
    source.fill(0x808080u);
    TJPEGImage jpeg(encodeJpeg(source, 90), 3, 2);
    // A JPEG graphic is decoded to its stored 3 x 2 pixels. A metafile gives a white bitmap of its
    // declared 5 x 4 size, checked here at its last pixel (4, 3).
    EXPECT_EQ(GraphicPixels(jpeg).width(), 3);
    TMetafile metafile({}, 5, 4);
    Bitmap blank = GraphicPixels(metafile);
    EXPECT_EQ(blank.width(), 5);
    EXPECT_EQ(blank.pixelColor(4, 3), 0xFFFFFFu);
}

// A damaged JPEG graphic reaches the engine's callers as an engine error
// that names the picture and the cause.
TEST(GraphicPixels, DamagedJpegRaisesTheEnginesInvalidImageError) {
    Bitmap source(3, 2, PixelFormat::Bgr24);
    std::vector<std::uint8_t> bytes = encodeJpeg(source, 90);
    // Halving the byte count truncates the stream. The loop also tries an empty byte vector, and
    // both must throw.
    bytes.resize(bytes.size() / 2);
    for (const TJPEGImage& jpeg : {TJPEGImage({}, 3, 2), TJPEGImage(bytes, 3, 2)}) {
        try {
            GraphicPixels(jpeg);
            // Reached only if GraphicPixels returned without throwing.
            ADD_FAILURE() << "no error for " << jpeg.encoded().size() << " bytes";
        } catch (const EngineError& error) {
            // The error must be the EInvalidImageFile subtype. Its what() is the source label, a
            // colon and a space, then the cause.
            const auto* invalid = dynamic_cast<const EInvalidImageFile*>(&error);
            ASSERT_NE(invalid, nullptr) << error.what();
            EXPECT_EQ(invalid->source(), "JPEG image");
            EXPECT_EQ(std::string(error.what()), "JPEG image: " + invalid->cause());
        }
    }
}

}  // namespace
}  // namespace slidemint
