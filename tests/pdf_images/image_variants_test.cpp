// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/images/image_variants.hpp"

#include <gtest/gtest.h>

#include <set>

namespace slidemint {
namespace {

// Builds an item that differs from a default one only in its width and height, so the match cases
// below vary nothing else about the item.
TveImageItem itemOfSize(double width, double height) {
    TveImageItem item;
    item.Width = width;
    item.Height = height;
    return item;
}

// Copies the stored settings into a variant and records the width and height that variant was made
// for; the cases pass these apart from the item's own size.
TvePDFImageSettings variantOf(const TveImageSettings& settings, double width, double height) {
    TvePDFImageSettings variant(settings);
    variant.Width = width;
    variant.Height = height;
    return variant;
}

TEST(ImageVariants, NamesConcatenateImageAndVariantInIndexOrder) {
    TveImageVariants variants;
    TveImageSettings settings;
    // Images are added in the order 2, 0, 1, and each first Add for an image returns variant index
    // 0. The expected list then shows that entries come out sorted by image index, not by
    // insertion order.
    for (int k : {2, 0, 1}) {
        TvePDFImageSettings variant(settings);
        // Object numbers 12, 10 and 11 tie each expected entry to the variant it came from.
        variant.ObjectNumber = 10 + k;
        EXPECT_EQ(variants.Add(k, variant), 0);
    }
    // A second Add for image 0 returns 1. Its ObjectNumber is left as constructed, which the
    // expected entry gives as 0.
    EXPECT_EQ(variants.Add(0, TvePDFImageSettings(settings)), 1);
    // Each name is "Img", then the image index, then the variant index. The order runs image by
    // image and, within an image, variant by variant.
    std::vector<std::pair<std::string, int>> expected = {{"Img00", 10}, {"Img01", 0}, {"Img10", 11}, {"Img20", 12}};
    EXPECT_EQ(variants.XObjectEntries(), expected);
    // After Clear the container reports empty, and VariantCount for an image that had variants
    // gives 0.
    variants.Clear();
    EXPECT_TRUE(variants.Empty());
    EXPECT_EQ(variants.VariantCount(0), 0);
}

// Image 11 variant 2 and image 1 variant 12 would both be "Img112".
TEST(ImageVariants, KeepsNamesUniqueWhenConcatenationsCollide) {
    TveImageVariants variants;
    TveImageSettings settings;
    // Image 11 takes variants 0 to 2, so the plain forms Img110, Img111 and Img112 are taken.
    for (int j = 0; j < 3; ++j) variants.Add(11, TvePDFImageSettings(settings));
    // Image 1 takes variants 0 to 12. From variant 10 on, its plain concatenation would repeat a
    // name already held by image 11.
    for (int j = 0; j < 13; ++j) variants.Add(1, TvePDFImageSettings(settings));
    EXPECT_EQ(variants.Name(11, 2), "Img112");
    // A single-digit variant of image 1 gives a five-character name, which cannot equal any
    // six-character image 11 name, so the plain form stays.
    EXPECT_EQ(variants.Name(1, 9), "Img19");
    EXPECT_EQ(variants.Name(1, 10), "Img1_10");  // image 11 variant 0 holds "Img110"
    // Img112 already belongs to image 11 variant 2, so variant 12 also takes the underscore form.
    EXPECT_EQ(variants.Name(1, 12), "Img1_12");
    std::set<std::string> names;
    // set::insert returns false in second for a name already present, so any repeated name across
    // all entries fails and is printed.
    for (const auto& entry : variants.XObjectEntries()) EXPECT_TRUE(names.insert(entry.first).second) << entry.first;
}

TEST(ImageSettingsMatch, FollowsStretchAndCentreRules) {
    // Each row gives the drawing settings against the stored ones for stretch and centre, the item
    // size against the variant size, the graphic's pixel size gw by gh, and the expected answer.
    struct Case {
        const char* name;
        bool itemStretch, variantStretch, itemCentre, variantCentre;
        double itemWidth, itemHeight, variantWidth, variantHeight;
        int gw, gh;
        bool match;
    };
    // The table expects these rules. If only the variant was stretched, a graphic with the item's
    // width or height is enough (variant size 1 x 1 is ignored). If only the item is stretched,
    // the graphic width must equal the variant width. If both are stretched, any sizes match.
    // Otherwise the item and variant sizes must agree, and a differing centre flag also needs the
    // graphic to equal the variant size.
    const Case cases[] = {
        {"item plain, variant stretched, graphic width = item width", false, true, false, false, 64, 99, 1, 1, 64, 48, true},
        {"item plain, variant stretched, graphic height = item height", false, true, false, false, 99, 48, 1, 1, 64, 48, true},
        {"item plain, variant stretched, sizes differ", false, true, false, false, 99, 99, 64, 48, 64, 48, false},
        {"item stretched, variant plain, graphic = variant width", true, false, false, false, 5, 5, 64, 1, 64, 48, true},
        {"item stretched, variant plain, sizes differ", true, false, false, false, 64, 48, 5, 5, 64, 48, false},
        {"both stretched", true, true, false, false, 1, 2, 3, 4, 64, 48, true},
        {"neither: same item size", false, false, false, false, 10, 20, 10, 20, 64, 48, true},
        {"neither: other item size", false, false, false, false, 10, 21, 10, 20, 64, 48, false},
        {"centre differs, graphic = variant size", false, false, true, false, 64, 48, 64, 48, 64, 48, true},
        {"centre differs, graphic smaller than variant", false, false, true, false, 70, 50, 70, 50, 64, 48, false},
        {"both centred, graphic fits", false, false, true, true, 64, 48, 64, 48, 64, 48, true},
        {"both centred, graphic other size", false, false, true, true, 30, 30, 30, 30, 64, 48, true},
    };
    for (const Case& c : cases) {
        // settings plays the item being drawn now, and stored plays the settings the existing
        // variant was written with.
        TveImageSettings settings;
        settings.StretchImage = c.itemStretch;
        settings.CenterImage = c.itemCentre;
        TveImageSettings stored;
        stored.StretchImage = c.variantStretch;
        stored.CenterImage = c.variantCentre;
        TveImageItem item = itemOfSize(c.itemWidth, c.itemHeight);
        // The row name is streamed so that a failing case names itself.
        EXPECT_EQ(ImageSettingsMatch(variantOf(stored, c.variantWidth, c.variantHeight), item, settings, c.gw, c.gh),
                  c.match)
            << c.name;
    }
}

TEST(ImageSettingsMatch, RequiresTheSameEncoding) {
    TveImageItem item = itemOfSize(64, 48);
    TveImageSettings jpeg;
    jpeg.SetOutputImageFormat(ifJPEG);
    // A JPEG variant written at quality 80 matches the same settings at the item's exact size,
    // which is the baseline the loop below departs from.
    jpeg.SetJPEGQuality(80);
    TvePDFImageSettings variant = variantOf(jpeg, 64, 48);
    EXPECT_TRUE(ImageSettingsMatch(variant, item, jpeg, 64, 48));

    TveImageSettings otherQuality(jpeg);
    otherQuality.SetJPEGQuality(90);
    TveImageSettings otherFormat(jpeg);
    otherFormat.SetOutputImageFormat(ifBMP);
    TveImageSettings otherDpi(jpeg);
    otherDpi.SetSourceDPI(jpeg.SourceDPI() + 1);
    TveImageSettings otherPixels(jpeg);
    otherPixels.ImagePixelFormat = pf8bit;
    TveImageSettings actualSize(jpeg);
    actualSize.ActualSize = true;
    // Each copy changes exactly one property of the baseline: quality, output format, source DPI,
    // pixel format, or ActualSize. Each of these alone is expected to refuse reuse.
    for (const TveImageSettings* s : {&otherQuality, &otherFormat, &otherDpi, &otherPixels, &actualSize})
        EXPECT_FALSE(ImageSettingsMatch(variant, item, *s, 64, 48));

    // Quality does not matter for raw samples.
    TveImageSettings raw;
    // Only the quality differs from the stored raw settings, so this checks that this single
    // property is ignored.
    TveImageSettings rawOtherQuality(raw);
    rawOtherQuality.SetJPEGQuality(5);
    EXPECT_TRUE(ImageSettingsMatch(variantOf(raw, 64, 48), item, rawOtherQuality, 64, 48));
}

// The fax coders always encode one-bit bitmaps, so a second drawing with the
// item's own (24-bit) pixel format still reuses the first XObject.
TEST(ImageSettingsMatch, FaxVariantsServeItemsOfAnyPixelFormat) {
    TveImageItem item = itemOfSize(64, 48);
    TveImageSettings fax;
    fax.SetOutputImageFormat(ifCCITT4);
    TveImageSettings stored(fax);
    // The stored variant records pf1bit while the drawing settings keep their default pixel
    // format. The CCITT4 output format is what lets the two count as equal.
    stored.ImagePixelFormat = pf1bit;
    EXPECT_TRUE(ImageSettingsMatch(variantOf(stored, 64, 48), item, fax, 64, 48));
}

// A transparent picture is combined with the brush colour of its item.
TEST(ImageSettingsMatch, TransparentPicturesNeedTheSameGround) {
    TveImageSettings transparent;
    transparent.TransparentImage = true;
    TvePDFImageSettings variant = variantOf(transparent, 64, 48);
    // The variant records the ground colour it was combined with, and a match compares it against
    // the item's brush colour.
    variant.GroundColor = 0x0000FFu;
    TveImageItem item = itemOfSize(64, 48);
    item.Brush.Color = 0x0000FFu;
    EXPECT_TRUE(ImageSettingsMatch(variant, item, transparent, 64, 48));
    // A different brush colour would give different combined pixels, so reuse is refused.
    item.Brush.Color = 0x00FF00u;
    EXPECT_FALSE(ImageSettingsMatch(variant, item, transparent, 64, 48));
    // Default settings are not transparent. With the transparency flag differing, the match fails
    // even though the sizes agree.
    EXPECT_FALSE(ImageSettingsMatch(variant, item, TveImageSettings(), 64, 48));
}

// A picture reduced for its place serves only places of that size (a larger
// one would show it blurred); one written whole serves any place.
TEST(ImageSettingsMatch, DownsampledPicturesServeOnlyTheirOwnSize) {
    TveImageSettings limited;
    limited.StretchImage = true;
    limited.DownsampleDPI = 192;
    // The fields are: was the stored variant reduced, the new item's size, the new DownsampleDPI,
    // and the expected answer. In the last row nothing was reduced, but DownsampleDPI 0 differs
    // from the stored 192, so the settings themselves differ.
    const struct { bool downsampled; double width, height; int dpi; bool match; } cases[] = {
        {true, 64, 48, 192, true},   {true, 128, 96, 192, false}, {true, 32, 24, 192, false},
        {false, 128, 96, 192, true}, {false, 64, 48, 0, false},
    };
    for (const auto& c : cases) {
        // Every variant was made for 64 x 48 with stretching and a limit of 192. Only the
        // Downsampled flag and the new item's size and limit vary.
        TvePDFImageSettings variant = variantOf(limited, 64, 48);
        variant.Downsampled = c.downsampled;
        TveImageSettings settings(limited);
        settings.DownsampleDPI = c.dpi;
        EXPECT_EQ(ImageSettingsMatch(variant, itemOfSize(c.width, c.height), settings, 640, 480), c.match)
            << c.downsampled << " " << c.width << " " << c.dpi;
    }
}

}  // namespace
}  // namespace slidemint
