// SPDX-License-Identifier: GPL-2.0-or-later
// Pens, brushes and fonts from the object table and stock objects; text
// records with their anchor, alignment, advances and the symbol-font rule.

#include "platform/fonts/system_fonts.hpp"
#include "tests/metafile/metafile_fixture.hpp"

namespace slidemint::testing {
namespace {

// Plays small metafiles built with the fixture's writer through the engine and checks the pen,
// brush, font and text items that come out. Each test appends records to emf, calls play() and
// reads items of one type back with engine.itemsOf, so every record has to be added before play().
// ObjectsTest covers the object table, stock objects and how the mapping scales a pen's width.
// TextTest and TextAlignTest cover the text anchor, alignment, whole and exact font size, average
// width, per-letter advances and the symbol-face mapping. Expected coordinates are offset by
// area.Left and area.Top.
class ObjectsTest : public MetafileTest {};

TEST_F(ObjectsTest, NullBrushRectangleHasAClearBrush) {
    // U_NULL_BRUSH is a stock object, so it can be selected without a creation record; the item
    // still carries a brush, one whose style is bsClear rather than no brush at all.
    emf.add(U_EMRSELECTOBJECT_set(U_NULL_BRUSH));
    emf.add(U_EMRRECTANGLE_set(rectl(10, 10, 50, 30)));
    play();
    const auto shapes = engine.itemsOf<TveShapeItem>();
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0]->Kind, skRectangle);
    ASSERT_TRUE(shapes[0]->Brush.has_value());
    EXPECT_EQ(shapes[0]->Brush->Style, bsClear);
}

TEST_F(ObjectsTest, CreatedPenAndHatchedBrushAreCopiedIntoTheItem) {
    // The dash pen of width 3 and the cross-hatched brush go into table slots 1 and 2; the TPen
    // and TBrush expected below show the colour, width and style each one becomes.
    emf.add(U_EMRCREATEPEN_set(1, logpen_set(U_PS_DASH, U_POINT{3, 0}, colorref(0x0000FF))));
    emf.add(U_EMRCREATEBRUSHINDIRECT_set(2, logbrush_set(U_BS_HATCHED, colorref(0x00FF00), U_HS_CROSS)));
    emf.add(U_EMRSELECTOBJECT_set(1));
    emf.add(U_EMRSELECTOBJECT_set(2));
    emf.add(U_EMRELLIPSE_set(rectl(0, 0, 20, 20)));
    // Deleting slot 1 after the ellipse must not change the pen already copied into the ellipse
    // item.
    emf.add(U_EMRDELETEOBJECT_set(1));
    emf.add(U_EMRSELECTOBJECT_set(U_BLACK_PEN));
    emf.add(U_EMRSELECTOBJECT_set(1));  // deleted: an empty object changes nothing
    emf.add(U_EMRSELECTOBJECT_set(999));  // outside the table: ignored
    // The rectangle draws with the stock black pen, because the deleted and out-of-range
    // selections leave it selected: TPen{clBlack, 1, psSolid}.
    emf.add(U_EMRRECTANGLE_set(rectl(0, 0, 20, 20)));
    play();
    const auto shapes = engine.itemsOf<TveShapeItem>();
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0]->Kind, skEllipse);
    EXPECT_EQ(shapes[0]->Pen, (TPen{0x0000FF, 3, psDash}));
    EXPECT_EQ(*shapes[0]->Brush, (TBrush{0x00FF00, bsCross}));
    EXPECT_EQ(shapes[1]->Pen, (TPen{clBlack, 1, psSolid}));
}

TEST_F(ObjectsTest, PenWidthFollowsTheScaledMapping) {
    // Anisotropic mapping lets the axes scale differently: 200/100 gives 2 horizontally and 50/100
    // gives 0.5 vertically.
    emf.add(U_EMRSETMAPMODE_set(U_MM_ANISOTROPIC));
    emf.add(U_EMRSETWINDOWEXTEX_set(U_SIZEL{100, 100}));
    emf.add(U_EMRSETVIEWPORTEXTEX_set(U_SIZEL{200, 50}));
    emf.add(U_EMRCREATEPEN_set(1, logpen_set(U_PS_SOLID, U_POINT{4, 0}, colorref(0))));
    emf.add(U_EMRSELECTOBJECT_set(1));
    moveLine(0, 0, 10, 10);
    play();
    ASSERT_EQ(engine.itemsOf<TveShapeItem>().size(), 1u);
    // The recorded width 4 becomes 8, four times the horizontal ratio 2; the vertical ratio would
    // have given 2.
    EXPECT_EQ(engine.itemsOf<TveShapeItem>()[0]->Pen.Width, 8);
}

class TextTest : public MetafileTest {
protected:
    // EXPECT_EQ lets a wrong count carry on to at(0), which throws std::out_of_range when there is
    // no text instead of reading an empty vector.
    const TveTextItem& onlyText() {
        const auto texts = engine.itemsOf<TveTextItem>();
        EXPECT_EQ(texts.size(), 1u);
        return *texts.at(0);
    }
};

TEST_F(TextTest, SymbolFaceTakesTheLowBytesOfAWideText) {
    selectFont(1, "Symbol", -16);
    // Two private-use codes in a Symbol face, followed by the same kind of code in Arial, which
    // must pass through unchanged.
    textOutW(0, 0, u"\uF057\uF061");
    selectFont(2, "Arial", -16);
    textOutW(0, 0, u"\uF057");
    play();
    const auto texts = engine.itemsOf<TveTextItem>();
    ASSERT_EQ(texts.size(), 2u);
    // The low bytes W and a are the Symbol face's codes of Omega and alpha.
    EXPECT_EQ(texts[0]->Lines.front(), u"\u03A9\u03B1");
    // Taking the characters over also switches the item's character set to kSignsCharacterSet.
    EXPECT_EQ(texts[0]->Font.Charset, kSignsCharacterSet);
    // Arial is not a symbol face, so its private-use code stays as recorded.
    EXPECT_EQ(texts[1]->Lines.front(), u"\uF057");
}

TEST_F(TextTest, SymbolFaceOfTheSymbolSetShowsTheCharactersItsCodesStandFor) {
    // Each case selects a new slot. The face name matches regardless of letter case ("SYMBOL"),
    // and plain byte codes such as "aW" map as well as private-use ones. Arial with SYMBOL_CHARSET
    // keeps both its text and its character set, because the mapping depends on the face and not
    // on the set.
    const struct { const char* face; std::uint8_t charset; std::u16string text, shown; std::uint8_t shownSet; } cases[] = {
        {"Symbol", SYMBOL_CHARSET, u"\uF065\uF0D6\uF06D\uF072\uF0BB", u"\u03B5\u221A\u03BC\u03C1\u2248",
         kSignsCharacterSet},
        // an empty code shows the missing sign, never "?"
        {"SYMBOL", SYMBOL_CHARSET, u"aW\uF0B7\uF0F0", u"\u03B1\u03A9\u2022\u25A1", kSignsCharacterSet},
        {"Arial", SYMBOL_CHARSET, u"\uF065", u"\uF065", SYMBOL_CHARSET},
    };
    std::uint32_t index = 1;
    for (const auto& c : cases) {
        selectFont(index++, c.face, -16, c.charset);
        textOutW(0, 0, c.text);
    }
    play();
    const auto texts = engine.itemsOf<TveTextItem>();
    ASSERT_EQ(texts.size(), std::size(cases));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i]->Lines.front(), cases[i].shown) << cases[i].face;
        EXPECT_EQ(texts[i]->Font.Charset, cases[i].shownSet) << cases[i].face;
        // One advance per shown character, so the mapping must not change how many characters the
        // advances go with.
        EXPECT_EQ(texts[i]->CharAdvances.size(), cases[i].shown.size()) << cases[i].face;
    }
}

TEST_F(TextTest, ItemCarriesFontColoursAdvancesAndClip) {
    // After the height come charset 1, which the comment below calls DEFAULT, and 900, which plays
    // as Angle 90; height -16 gives size 12.
    selectFont(1, "Arial", -16, 1, 900);
    emf.add(U_EMRSETTEXTCOLOR_set(colorref(0x0000FF)));
    // The transparent background mode is what makes the text's brush bsClear.
    emf.add(U_EMRSETBKMODE_set(U_TRANSPARENT));
    textOutW(100, 50, u"ab", U_ETO_CLIPPED, rectl(90, 40, 200, 80));
    play();
    const TveTextItem& text = onlyText();
    EXPECT_EQ(text.Font.Size, 12);
    EXPECT_EQ(text.Font.Charset, ANSI_CHARSET);  // DEFAULT becomes the system's (CP1252)
    EXPECT_EQ(text.Font.Color, 0x0000FFu);
    EXPECT_EQ(text.Angle, 90);
    EXPECT_EQ(text.Brush.Style, bsClear);
    EXPECT_EQ(text.CharAdvances, (std::vector<double>{10, 10}));
    EXPECT_TRUE(text.Clipped);
    EXPECT_EQ(text.ClipRect, (TveRect{area.Left + 90, area.Top + 40, area.Left + 200, area.Top + 80}));
    EXPECT_EQ(text.X, area.Left + 100);  // no alignment played: the anchor stays
    EXPECT_EQ(text.Y, area.Top + 50);
}

// Recorded heights rarely come to whole points: the size stays whole (as
// fonts everywhere else have it) and the exact one goes with it for the PDF
// text, which shows played text as large as it was recorded.
TEST_F(TextTest, FontKeepsItsWholeSizeAndTheExactOne) {
    // A negative height gives an exact size of three quarters of its magnitude: -18 gives 13.5 and
    // -23 gives 17.25. The whole size for -18 is 13 but for 18 it is 14, although both exact sizes
    // are 13.5, so the sign of the height decides which whole size results.
    const struct { int height; int size; double exact; } cases[] = {
        {-16, 12, 12.0}, {-18, 13, 13.5}, {-44, 33, 33.0}, {-23, 17, 17.25}, {18, 14, 13.5},
    };
    std::uint32_t index = 1;
    for (const auto& c : cases) {
        selectFont(index++, "Arial", c.height);
        textOutW(0, 0, u"a");
    }
    play();
    const auto texts = engine.itemsOf<TveTextItem>();
    ASSERT_EQ(texts.size(), std::size(cases));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i]->Font.Size, cases[i].size) << "height " << cases[i].height;
        EXPECT_DOUBLE_EQ(texts[i]->Font.ExactSize, cases[i].exact) << "height " << cases[i].height;
        // PointSize() must agree with ExactSize, not with the whole Size.
        EXPECT_DOUBLE_EQ(texts[i]->Font.PointSize(), cases[i].exact) << "height " << cases[i].height;
    }
}

// A LOGFONT width (a condensed or widened face) goes with the font as its
// average character width in points, in proportion to the exact size.
TEST_F(TextTest, FontWidthBecomesTheAverageWidthInPoints) {
    // The average is width over height times the exact size: 6/16 × 12 = 4.5 and 9/18 × 13.5 =
    // 6.75. Height 18 with width -9 also gives 6.75, so a negative width counts by its magnitude,
    // and width 0 leaves the average at 0.
    const struct { int height; int width; double average; } cases[] = {
        {-16, 0, 0.0}, {-16, 6, 4.5}, {-18, 9, 6.75}, {18, -9, 6.75},
    };
    std::uint32_t index = 1;
    for (const auto& c : cases) {
        selectFont(index++, "Arial", c.height, 0, 0, c.width);
        textOutW(0, 0, u"a");
    }
    play();
    const auto texts = engine.itemsOf<TveTextItem>();
    ASSERT_EQ(texts.size(), std::size(cases));
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_DOUBLE_EQ(texts[i]->Font.AverageWidth, cases[i].average) << "width " << cases[i].width;
}

// Shaped text puts a ligature's width on its first letter; each letter gets
// its own width back (10 here) and the line keeps its width. A mark after
// a letter of its own width stays as it was.
TEST_F(TextTest, LigatureWidthIsSharedByTheLettersItJoined) {
    struct Case {
        std::u16string text;
        std::vector<std::uint32_t> given;
        std::vector<double> played;
    };
    // For fir, the ligature's 17 gives 10 to f and the remaining 7 to the zero-advance i, so the
    // total stays 27. For ffi, 25 gives 10, 10 and the 5 left over. In e with a combining acute,
    // the e already has 10, so the mark keeps its 0.
    const std::vector<Case> cases = {
        {u"fir", {17, 0, 10}, {10, 7, 10}},
        {u"ffi", {25, 0, 0}, {10, 10, 5}},
        {u"e\u0301x", {10, 0, 10}, {10, 0, 10}},
    };
    for (const Case& c : cases) {
        // A fresh writer for each case means the page holds only that case's record; NewPage
        // starts a new page before playing, and texts.back() reads the newest item.
        emf = EmfWriter(800, 600);
        std::vector<std::uint32_t> advances = c.given;
        // The 2 is the bytes per character and advances is the per-letter array; the returned
        // buffer is freed with std::free once the record has been added.
        char* body = emrtext_set(pointl(7, 8), static_cast<std::uint32_t>(c.text.size()), 2,
                                 const_cast<char16_t*>(c.text.data()), U_ETO_NONE, rectl(0, 0, 0, 0), advances.data());
        emf.add(U_EMREXTTEXTOUTW_set(rectl(0, 0, 0, 0), U_GM_COMPATIBLE, 1, 1, reinterpret_cast<PU_EMRTEXT>(body)));
        std::free(body);
        engine.NewPage();
        play();
        const auto texts = engine.itemsOf<TveTextItem>();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.back()->CharAdvances, c.played) << std::string(c.text.begin(), c.text.end());
    }
}

TEST_F(TextTest, AnsiRecordTakesEachNonZeroByte) {
    // The literal holds the bytes a, 0, b and 0xE9 before its terminator; the zero byte is dropped
    // along with its advance 6, leaving 5, 7 and 8.
    const char text[] = "a\0b\xE9";
    std::uint32_t advances[] = {5, 6, 7, 8};
    char* body = emrtext_set(pointl(7, 8), 4, 1, const_cast<char*>(text), U_ETO_NONE, rectl(0, 0, 0, 0), advances);
    emf.add(U_EMREXTTEXTOUTA_set(rectl(0, 0, 0, 0), U_GM_COMPATIBLE, 1, 1, reinterpret_cast<PU_EMRTEXT>(body)));
    std::free(body);
    play();
    EXPECT_EQ(onlyText().Lines.front(), u"ab\u00E9");  // CP1252
    EXPECT_EQ(onlyText().CharAdvances, (std::vector<double>{5, 7, 8}));
}

TEST_F(TextTest, RotatedBaselineAnchorMovesAlongTheAngle) {
    // 900 gives a 90-degree angle, and height -16 gives the ascent of 16 used below.
    selectFont(1, "Arial", -16, 0, 900);
    emf.add(U_EMRSETTEXTALIGN_set(U_TA_BASELINE));
    textOutW(100, 100, u"abc");
    play();
    // Angle 90: the top-left corner lies 16 (the ascent) to the left.
    EXPECT_NEAR(onlyText().X, area.Left + 100 - 16, 1e-9);
    EXPECT_NEAR(onlyText().Y, area.Top + 100, 1e-9);
}

// The expected offsets rest on the fixture's text metrics: centring moves left by half the width
// of 30 (15), right alignment by 30, baseline up by the ascent 16 and bottom up by the height 20.
struct AlignCase {
    const char* name;
    std::uint32_t align;
    double dx, dy;  // top-left corner relative to the reference point (text 30 x 20, ascent 16)
};

// gtest uses this to print a case by its name in failure messages.
void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }

class TextAlignTest : public TextTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignTest, AnchorMovesToTheTopLeftCorner) {
    selectFont(1, "Arial", -16);
    emf.add(U_EMRSETTEXTALIGN_set(GetParam().align));
    textOutW(100, 100, u"abc");
    play();
    const TveTextItem& text = onlyText();
    EXPECT_DOUBLE_EQ(text.X, area.Left + 100 + GetParam().dx);
    EXPECT_DOUBLE_EQ(text.Y, area.Top + 100 + GetParam().dy);
}

const AlignCase alignCases[] = {
    {"TopLeft", U_TA_TOP | U_TA_LEFT, 0, 0},
    {"TopCenter", U_TA_TOP | U_TA_CENTER, -15, 0},
    {"TopRight", U_TA_TOP | U_TA_RIGHT, -30, 0},
    {"BaselineLeft", U_TA_BASELINE, 0, -16},
    {"BottomRight", U_TA_BOTTOM | U_TA_RIGHT, -30, -20},
    {"BaselineCenter", U_TA_BASELINE | U_TA_CENTER, -15, -16},
};

// The name generator gives each instantiation its case name as the test suffix.
INSTANTIATE_TEST_SUITE_P(Metafile, TextAlignTest, ::testing::ValuesIn(alignCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextTest, CurrentPositionUpdateOnAPageRunsTextOn) {
    selectFont(1, "Arial", -16);
    // With UPDATECP the text starts at the current position and advances it, so the 500,500 given
    // in both records is not used.
    emf.add(U_EMRSETTEXTALIGN_set(U_TA_UPDATECP));
    emf.add(U_EMRMOVETOEX_set(pointl(10, 10)));
    textOutW(500, 500, u"abc");
    textOutW(500, 500, u"de");
    // Plays the finished metafile into the current page at offset 0,0.
    engine.PlayMetafileIntoPage(metafile(), 0, 0);
    const auto texts = engine.itemsOf<TveTextItem>();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->X, area.Left + 10);
    // The second text starts where the first ended: 10 plus the 30 width of abc gives 40, on the
    // same line at Y 10.
    EXPECT_EQ(texts[1]->X, area.Left + 40);
    EXPECT_EQ(texts[1]->Y, area.Top + 10);
}

}  // namespace
}  // namespace slidemint::testing
