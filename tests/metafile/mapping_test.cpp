// SPDX-License-Identifier: GPL-2.0-or-later
// Coordinate mapping: map modes, world transforms, the playback origin and
// the input resolution of a page's metafile.

#include "engine/metafile/emf_frame.hpp"
#include "tests/metafile/metafile_fixture.hpp"

namespace slidemint::testing {
namespace {

// One map-mode setup and where the fixed line must land under it.
struct MappingCase {
    const char* name;
    std::function<void(EmfWriter&)> setup;
    std::vector<TvePoint> expected;  // the line (10, 20)-(30, 40), relative to the drawing area
};

// gtest prints a parameter through PrintTo, so failures name the case instead of dumping its
// bytes.
void PrintTo(const MappingCase& c, std::ostream* os) { *os << c.name; }

class MappingTest : public MetafileTest, public ::testing::WithParamInterface<MappingCase> {};

// Each case writes its mapping records before the line, so they are in force when the line is
// drawn.
TEST_P(MappingTest, MapsTheLineEnds) {
    GetParam().setup(emf);
    moveLine(10, 20, 30, 40);
    play();
    EXPECT_EQ(linePoints(), GetParam().expected);
}

// In the plain world transform case, x' = 2x + 1 and y' = 2y + 1, so 10 goes to 21, 20 to 41, 30
// to 61 and 40 to 81.
const MappingCase mappingCases[] = {
    {"TextModeIsIdentity", [](EmfWriter& e) { e.add(U_EMRSETMAPMODE_set(U_MM_TEXT)); }, {{10, 20}, {30, 40}}},
    {"AnisotropicDoublesXHalvesY",
     [](EmfWriter& e) {
         // Window 100 x 100 onto viewport 200 x 50 gives x times 2 and y times 0.5, so (10, 20)
         // goes to (20, 10) and (30, 40) to (60, 20).
         e.add(U_EMRSETMAPMODE_set(U_MM_ANISOTROPIC));
         e.add(U_EMRSETWINDOWEXTEX_set(U_SIZEL{100, 100}));
         e.add(U_EMRSETVIEWPORTEXTEX_set(U_SIZEL{200, 50}));
     },
     {{20, 10}, {60, 20}}},
    {"ScaledModeWithOrigins",
     [](EmfWriter& e) {
         // Window origin (10, 10) maps to viewport origin (5, 5) at scale 20/10, so x' = (x - 10)
         // * 2 + 5: 10 goes to 5, 20 to 25, 30 to 45 and 40 to 65.
         e.add(U_EMRSETMAPMODE_set(U_MM_ISOTROPIC));
         e.add(U_EMRSETWINDOWORGEX_set(pointl(10, 10)));
         e.add(U_EMRSETVIEWPORTORGEX_set(pointl(5, 5)));
         e.add(U_EMRSETWINDOWEXTEX_set(U_SIZEL{10, 10}));
         e.add(U_EMRSETVIEWPORTEXTEX_set(U_SIZEL{20, 20}));
     },
     {{5, 25}, {45, 65}}},
    {"ScaleViewportExtent",
     [](EmfWriter& e) {
         e.add(U_EMRSETMAPMODE_set(U_MM_ANISOTROPIC));
         e.add(U_EMRSETVIEWPORTEXTEX_set(U_SIZEL{1, 1}));
         // The viewport's x extent is multiplied by 3/1 and its y extent by 1/1; the expected ends
         // triple x and keep y.
         e.add(U_EMRSCALEVIEWPORTEXTEX_set(3, 1, 1, 1));
     },
     {{30, 20}, {90, 40}}},
    {"TextModeResetsAScaledMapping",
     [](EmfWriter& e) {
         // Going back to MM_TEXT drops the 5 x 5 viewport set under the scaled mode.
         e.add(U_EMRSETMAPMODE_set(U_MM_ANISOTROPIC));
         e.add(U_EMRSETVIEWPORTEXTEX_set(U_SIZEL{5, 5}));
         e.add(U_EMRSETMAPMODE_set(U_MM_TEXT));
     },
     {{10, 20}, {30, 40}}},
    {"WorldTransform",
     [](EmfWriter& e) { e.add(U_EMRSETWORLDTRANSFORM_set(xform(2, 0, 0, 2, 1, 1))); },
     {{21, 41}, {61, 81}}},
    {"ModifyWorldTransformModeOneIsIdentity",
     [](EmfWriter& e) {
         // Mode 1 resets the world transform to identity and ignores the record's matrix, so the
         // line is back at its own coordinates.
         e.add(U_EMRSETWORLDTRANSFORM_set(xform(2, 0, 0, 2, 1, 1)));
         e.add(U_EMRMODIFYWORLDTRANSFORM_set(xform(5, 0, 0, 5, 0, 0), 1));
     },
     {{10, 20}, {30, 40}}},
    {"ModifyLeftMultipliesFirst",  // record then current: (x + 1) * 2
     [](EmfWriter& e) {
         // (10 + 1) * 2 = 22 and (20 + 1) * 2 = 42.
         e.add(U_EMRSETWORLDTRANSFORM_set(xform(2, 0, 0, 2, 0, 0)));
         e.add(U_EMRMODIFYWORLDTRANSFORM_set(xform(1, 0, 0, 1, 1, 1), 2));
     },
     {{22, 42}, {62, 82}}},
    {"ModifyRightMultipliesLast",  // current then record: x * 2 + 1
     [](EmfWriter& e) {
         // 10 * 2 + 1 = 21, the same as the plain world transform case.
         e.add(U_EMRSETWORLDTRANSFORM_set(xform(2, 0, 0, 2, 0, 0)));
         e.add(U_EMRMODIFYWORLDTRANSFORM_set(xform(1, 0, 0, 1, 1, 1), 3));
     },
     {{21, 41}, {61, 81}}},
};

// Test names are built from the case names, which gtest requires to be made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Metafile, MappingTest, ::testing::ValuesIn(mappingCases),
                         [](const auto& info) { return std::string(info.param.name); });

class PagePlaybackTest : public MetafileTest {};

// Without an origin, the metafile's (0, 0) is the drawing area's corner; area.Left must be above 0
// for the shift to show.
TEST_F(PagePlaybackTest, LineIsOffsetByTheDrawingArea) {
    moveLine(10, 20, 30, 40);
    engine.PlayMetafileIntoPage(metafile(), 0, 0);
    ASSERT_GT(area.Left, 0);
    const auto shapes = engine.itemsOf<TveShapeItem>();
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0]->Kind, skLine);
    EXPECT_EQ(shapes[0]->Points, (std::vector<TvePoint>{{area.Left + 10, area.Top + 20}, {area.Left + 30, area.Top + 40}}));
}

// At 120 input pixels per inch against the 96 ppi screen, coordinates scale by 96/120: 120 goes to
// 96 and 240 to 192.
TEST_F(PagePlaybackTest, PageMetafileAtAnotherInputResolutionIsBroughtToTheScreen) {
    engine.InputXRes = engine.InputYRes = 120;
    moveLine(120, 0, 240, 120);
    engine.PlayMetafileIntoPage(metafile(), 0, 0);
    EXPECT_EQ(linePoints(), (std::vector<TvePoint>{{96, 0}, {192, 96}}));
}

// The same metafile under NoMetafileRescaling keeps 120 and 240 as they are.
TEST_F(PagePlaybackTest, NoRescalingCapabilityKeepsTheMetafileUnits) {
    engine.InputXRes = engine.InputYRes = 120;
    engine.SetEngineCapabilities(capability::BaseEngine | capability::NoMetafileRescaling);
    moveLine(120, 0, 240, 120);
    engine.PlayMetafileIntoPage(metafile(), 0, 0);
    EXPECT_EQ(linePoints(), (std::vector<TvePoint>{{120, 0}, {240, 120}}));
}

// Measured from the drawing area, the line moves by exactly (100, 50).
TEST_F(PagePlaybackTest, PlayMetafileAtPutsTheOriginThere) {
    moveLine(10, 20, 30, 40);
    engine.PlayMetafileAt(metafile(), 100, 50);
    EXPECT_EQ(linePoints(), (std::vector<TvePoint>{{110, 70}, {130, 90}}));
}

// A slide's metafile handed over at the page's size is played at that size.
TEST_F(PagePlaybackTest, PlayMetafileAtPlaysAMetafileAtTheSizeItWasGiven) {
    // An 800 x 600 metafile handed over as 400 x 300 is drawn at half size; the 2-unit tolerance
    // leaves room for rounding.
    moveLine(0, 0, 800, 600);
    const std::vector<std::uint8_t> bytes = emf.finish();
    engine.PlayMetafileAt(TMetafile(bytes, 400, 300), 0, 0);
    const auto points = linePoints();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[1].X - points[0].X, 400, 2);
    EXPECT_NEAR(points[1].Y - points[0].Y, 300, 2);
    // Three bytes are too short for a metafile header, so no frame size comes back.
    EXPECT_EQ(EmfFrameSize({1, 2, 3}), std::nullopt);
}

// The header of a slide's metafile as the office writes it: a 254 x 190.5 mm
// slide on a 960 x 720 pixel device, its frame a hundredth of a millimetre
// short, its size in whole millimetres (190) and in micrometres.
std::vector<std::uint8_t> withOfficeSlideHeader(std::vector<std::uint8_t> bytes, std::uint32_t headerSize,
                                                int micrometresY) {
    // Writes value as four little-endian bytes starting at offset at.
    auto put = [&](std::size_t at, std::int64_t value) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i));
    };
    // The last field written ends at byte 108.
    EXPECT_GE(bytes.size(), 108u);
    // Offset 4 holds the header's size, which decides whether the micrometre fields at offset 100
    // count.
    put(4, headerSize);
    put(24, 0), put(28, 0), put(32, 25399), put(36, 19049);  // frame
    put(72, 960), put(76, 720), put(80, 254), put(84, 190);  // device pixels, millimetres
    put(100, 254000), put(104, micrometresY);
    return bytes;
}

// The height is the frame's millimetres times device pixels per device millimetre, with the device
// height taken from micrometres when the header has them and they agree: 190.49 * 720 / 190.5 =
// 719.96, or 721.86 over 190 mm. Likewise the width is 253.99 * 960 / 254 = 959.96.
TEST(EmfFrameSize, TakesTheDeviceSizeInMicrometresWhereTheHeaderGivesIt) {
    const std::vector<std::uint8_t> header = EmfWriter(960, 720).finish();
    struct Case {
        const char* name;
        std::uint32_t headerSize;
        int micrometresY;
        double height;
    };
    // An 88-byte header ends before the micrometre fields, and 100000 micrometres is 100 mm
    // against 190, so both of those cases fall back to the millimetres.
    const Case cases[] = {
        {"micrometres", 108, 190500, 19049 / 100.0 * 720 / 190.5},
        {"header without them", 88, 190500, 19049 / 100.0 * 720 / 190},
        {"micrometres that disagree with the millimetres", 108, 100000, 19049 / 100.0 * 720 / 190},
    };
    for (const Case& c : cases) {
        const auto size = EmfFrameSize(withOfficeSlideHeader(header, c.headerSize, c.micrometresY));
        ASSERT_TRUE(size) << c.name;
        EXPECT_NEAR(size->width, 253.99 * 960 / 254, 1e-9) << c.name;
        EXPECT_NEAR(size->height, c.height, 1e-9) << c.name;
    }
}

// A slide's metafile fills the page it is played on, to the last row.
TEST_F(PagePlaybackTest, PlayMetafileAtFitsAnOfficeSlideToThePage) {
    // An office slide of 960 x 720 device pixels, played at 720 x 540, must span the page to
    // within 0.1, far tighter than the earlier test's 2.
    emf = EmfWriter(960, 720);
    moveLine(0, 0, 960, 720);
    const std::vector<std::uint8_t> bytes = withOfficeSlideHeader(emf.finish(), 108, 190500);
    engine.PlayMetafileAt(TMetafile(bytes, 720, 540), 0, 0);
    const auto points = linePoints();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[1].X - points[0].X, 720, 0.1);
    EXPECT_NEAR(points[1].Y - points[0].Y, 540, 0.1);
}

TEST_F(PagePlaybackTest, DrawGraphicAsMetafileStretchesItOverTheRectangle) {
    // The 800 x 600 metafile is stretched onto a 400 x 300 rectangle at (10, 10): at half scale,
    // (800, 600) lands on (410, 310).
    moveLine(0, 0, 800, 600);
    engine.DrawGraphicAsMetafile(TveRect{10, 10, 410, 310}, metafile());
    EXPECT_EQ(linePoints(), (std::vector<TvePoint>{{10, 10}, {410, 310}}));
}

TEST_F(PagePlaybackTest, DrawGraphicAsMetafileDrawsABitmapThroughAMetafile) {
    // A 4 x 2 bitmap drawn into a 40 x 20 rectangle: the item takes the rectangle's size, while
    // the stored image keeps its 4 pixels.
    engine.DrawGraphicAsMetafile(TveRect{10, 10, 50, 30}, bitmapOf(4, 2));
    const auto images = engine.itemsOf<TveImageItem>();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ((TveRect{images[0]->X, images[0]->Y, images[0]->Width, images[0]->Height}),
              (TveRect{area.Left + 10, area.Top + 10, 40, 20}));
    EXPECT_EQ(engine.ImageAt(images[0]->ImageIndex)->width(), 4);
}

}  // namespace
}  // namespace slidemint::testing
