// SPDX-License-Identifier: GPL-2.0-or-later
// The font of a played text: wide text the system code page cannot hold
// takes the character set of its script; a face name it cannot spell keeps
// its Unicode spelling for the lookup.

#include "tests/metafile/metafile_fixture.hpp"

namespace slidemint::testing {
namespace {

class TextFontTest : public MetafileTest {
protected:
    void selectWideFont(std::uint32_t index, const std::u16string& face, std::uint8_t charset) {
        std::vector<std::uint16_t> name(32, 0);
        std::copy_n(face.begin(), std::min<std::size_t>(face.size(), 31), name.begin());
        U_LOGFONT font = logfont_set(-16, 0, 0, 0, 400, 0, 0, 0, charset, 0, 0, 0, 0, name.data());
        emf.add(U_EMREXTCREATEFONTINDIRECTW_set(index, reinterpret_cast<const char*>(&font), nullptr));
        emf.add(U_EMRSELECTOBJECT_set(index));
    }
};

TEST_F(TextFontTest, TextBeyondTheCodePageTakesTheCharacterSetOfItsScript) {
    const std::u16string gothic = u"ＭＳ Ｐゴシック";
    const struct { std::u16string face; std::uint8_t charset; std::u16string text; std::uint8_t expected; } cases[] = {
        {u"Arial", ANSI_CHARSET, u"Plain text", ANSI_CHARSET},
        {u"Arial", ANSI_CHARSET, u"Café – “quoted”", ANSI_CHARSET},  // all in CP1252
        {u"Arial", ANSI_CHARSET, u"中文字体", 134},
        {u"Arial", DEFAULT_CHARSET, u"カタカナ", 128},
        {u"Arial", ANSI_CHARSET, u"表十ソ", 128},  // kana make ideographs Japanese
        {u"Arial", ANSI_CHARSET, u"\xFF8A\xFF9D", 128},  // half-width kana
        {u"Arial", ANSI_CHARSET, u"한국어", 129},
        {u"Arial", ANSI_CHARSET, u"Привет", 204},
        {u"Arial", ANSI_CHARSET, u"\U00020B9F", 134},  // a supplementary ideograph
        {gothic, ANSI_CHARSET, u"表", 128},  // ideographs under a Japanese face name
        {gothic, ANSI_CHARSET, u"Mix", ANSI_CHARSET},
        {u"Arial", 204, u"中文", 204},  // a font of another set keeps it
    };
    std::uint32_t index = 1;
    for (const auto& c : cases) {
        selectWideFont(index++, c.face, c.charset);
        textOutW(0, 0, c.text);
    }
    play();
    const auto texts = engine.itemsOf<TveTextItem>();
    ASSERT_EQ(texts.size(), std::size(cases));
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i]->Font.Charset, cases[i].expected) << "case " << i;
}

TEST_F(TextFontTest, FaceNameTheCodePageCannotSpellKeepsItsUnicodeSpelling) {
    selectWideFont(1, u"ＭＳ Ｐゴシック", ANSI_CHARSET);
    textOutW(0, 0, u"表");
    selectWideFont(2, u"Calibri", ANSI_CHARSET);
    textOutW(0, 0, u"Mix");
    play();
    const auto texts = engine.itemsOf<TveTextItem>();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->Font.Name, "?? ?????");
    EXPECT_EQ(texts[0]->Font.UnicodeName, "ＭＳ Ｐゴシック");
    EXPECT_EQ(texts[1]->Font.Name, "Calibri");
    EXPECT_EQ(texts[1]->Font.UnicodeName, "");
}

}  // namespace
}  // namespace slidemint::testing
