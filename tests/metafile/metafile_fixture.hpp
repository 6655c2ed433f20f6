// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <uemf.h>

#include "engine/metafile/emf_writer.hpp"
#include "engine/metafile/metafile_processor.hpp"
#include "platform/fonts/system_fonts.hpp"
#include "tests/engine/test_support.hpp"

namespace slidemint::testing {

// A font layer with fixed answers: every character is 10 pixels wide, a
// text is 20 pixels high with an ascent of 16, and only "Symbol" is a
// symbol face.
class FakeFonts : public SystemFonts {
public:
    std::string resolvedFamily(const FontRequest& font) override { return font.family; }
    TextExtent measureText(const std::u16string& text, const FontRequest&) override {
        return {10 * static_cast<int>(text.size()), 20};
    }
    FontTextMetrics textMetrics(const FontRequest&) override { return {16, 4, 10, 10}; }
    FontOutlineMetrics outlineMetrics(const FontRequest&) override { return {}; }
    std::vector<std::uint8_t> characterSets(const FontRequest& font) override {
        if (font.family == "Symbol") return {SYMBOL_CHARSET};
        return {ANSI_CHARSET};
    }
    std::vector<std::uint8_t> fontProgram(const FontRequest&) override { return {}; }
};

// The recording engine with its current target's items and the page
// playback slot in reach.
class MetafileEngine : public RecordingEngine {
public:
    using TveCustomDocumentEngine::PlayMetafileIntoPage;
    using TveCustomDocumentEngine::SetEngineCapabilities;
    using TveCustomDocumentEngine::TargetBandItem;

    const TveItemList& items() const { return TargetBandItem()->Items; }

    template <class Item>
    std::vector<const Item*> itemsOf() const {
        std::vector<const Item*> found;
        for (const auto& item : items())
            if (const auto* typed = dynamic_cast<const Item*>(item.get())) found.push_back(typed);
        return found;
    }
};

inline U_POINTL pointl(int x, int y) { return U_POINTL{x, y}; }
inline U_RECTL rectl(int left, int top, int right, int bottom) { return U_RECTL{left, top, right, bottom}; }
// A colour reference from 0x00BBGGRR.
inline U_COLORREF colorref(std::uint32_t bgr) {
    return U_COLORREF{static_cast<std::uint8_t>(bgr), static_cast<std::uint8_t>(bgr >> 8),
                      static_cast<std::uint8_t>(bgr >> 16), 0};
}
inline U_XFORM xform(float m11, float m12, float m21, float m22, float dx, float dy) {
    return U_XFORM{m11, m12, m21, m22, dx, dy};
}

// A 24-bit device-independent bitmap: its header and its bits (rows
// top-down), colours given as 0x00BBGGRR row by row.
struct TestDib {
    std::vector<std::uint8_t> header;
    std::vector<std::uint8_t> bits;
    PU_BITMAPINFO info() { return reinterpret_cast<PU_BITMAPINFO>(header.data()); }
    char* pixels() { return reinterpret_cast<char*>(bits.data()); }
    std::uint32_t bitsSize() const { return static_cast<std::uint32_t>(bits.size()); }
};

inline TestDib dib24(int width, int height, const std::vector<std::uint32_t>& colors) {
    TestDib dib;
    U_BITMAPINFOHEADER h = bitmapinfoheader_set(width, -height, 1, 24, U_BI_RGB, 0, 3780, 3780, 0, 0);
    dib.header.resize(sizeof h);
    std::memcpy(dib.header.data(), &h, sizeof h);
    const int stride = (width * 3 + 3) / 4 * 4;
    dib.bits.assign(static_cast<std::size_t>(stride * height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = colors[static_cast<std::size_t>(y * width + x)];
            std::uint8_t* p = &dib.bits[static_cast<std::size_t>(y * stride + x * 3)];
            p[0] = static_cast<std::uint8_t>(c >> 16);  // B
            p[1] = static_cast<std::uint8_t>(c >> 8);   // G
            p[2] = static_cast<std::uint8_t>(c);        // R
        }
    return dib;
}

// A 1-bit bitmap (black and white colour table), one row of bits per
// string of '0' and '1'.
inline TestDib dib1(const std::vector<std::string>& rows) {
    TestDib dib;
    const int width = static_cast<int>(rows.front().size()), height = static_cast<int>(rows.size());
    U_BITMAPINFOHEADER h = bitmapinfoheader_set(width, -height, 1, 1, U_BI_RGB, 0, 3780, 3780, 2, 0);
    dib.header.resize(sizeof h + 8, 0);
    std::memcpy(dib.header.data(), &h, sizeof h);
    std::fill_n(dib.header.begin() + sizeof h + 4, 3, 0xFF);  // entry 1 white
    const int stride = (width + 31) / 32 * 4;
    dib.bits.assign(static_cast<std::size_t>(stride * height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '1')
                dib.bits[static_cast<std::size_t>(y * stride + x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    return dib;
}

// An open document on the recording engine (pixels, 96 pixels per inch)
// and a metafile to write records into.
class MetafileTest : public FixedEnvironment {
protected:
    void SetUp() override {
        FixedEnvironment::SetUp();
        engine.MetafileFonts = fonts;
        engine.Page().SetLeftMargin(30);
        engine.Page().SetTopMargin(20);
        engine.BeginDoc();
        area = engine.DrawingArea();
    }
    void TearDown() override {
        saveAsFuzzSeed();
        engine.OnErrorMessage = nullptr;
        FixedEnvironment::TearDown();
    }

    TMetafile metafile(bool withEof = true) {
        played = emf.finish(withEof);
        return TMetafile(played, 800, 600);
    }
    // Plays the metafile with its origin at the drawing area's corner.
    void play() { engine.PlayMetafile(metafile()); }
    // Plays through a processor of its own; returns it for its warnings.
    std::unique_ptr<TveMetafileProcessor> playDirect(const std::vector<std::uint8_t>& bytes) {
        played = bytes;
        auto player = std::make_unique<TveMetafileProcessor>(engine, 0, 0);
        player->Fonts = fonts.get();
        player->Play(bytes, "test.emf");
        return player;
    }

    void moveLine(int x1, int y1, int x2, int y2) {
        emf.add(U_EMRMOVETOEX_set(pointl(x1, y1)));
        emf.add(U_EMRLINETO_set(pointl(x2, y2)));
    }
    // Creates font `index` of the face at a height in logical units and
    // selects it.
    void selectFont(std::uint32_t index, const std::string& face, int height, std::uint8_t charset = 0,
                    int escapement = 0, int width = 0) {
        std::vector<std::uint16_t> name(32, 0);
        for (std::size_t i = 0; i < face.size() && i < 31; ++i) name[i] = static_cast<std::uint8_t>(face[i]);
        U_LOGFONT font = logfont_set(height, width, escapement, escapement, 400, 0, 0, 0, charset, 0, 0, 0, 0, name.data());
        emf.add(U_EMREXTCREATEFONTINDIRECTW_set(index, reinterpret_cast<const char*>(&font), nullptr));
        emf.add(U_EMRSELECTOBJECT_set(index));
    }
    // A wide text record with an advance of 10 per character.
    void textOutW(int x, int y, const std::u16string& text, std::uint32_t options = 0,
                  U_RECTL clip = U_RECTL{0, 0, 0, 0}) {
        std::vector<std::uint32_t> advances(text.size(), 10);
        char* body = emrtext_set(pointl(x, y), static_cast<U_NUM_STR>(text.size()), 2,
                                 const_cast<char16_t*>(text.data()), options, clip, advances.data());
        emf.add(U_EMREXTTEXTOUTW_set(rectl(0, 0, 0, 0), U_GM_COMPATIBLE, 1, 1, reinterpret_cast<PU_EMRTEXT>(body)));
        std::free(body);
    }
    // The one line item's points relative to the drawing area.
    std::vector<TvePoint> linePoints() {
        auto shapes = engine.itemsOf<TveShapeItem>();
        EXPECT_EQ(shapes.size(), 1u);
        if (shapes.empty()) return {};
        std::vector<TvePoint> points;
        for (TvePoint p : shapes.front()->Points) points.push_back({p.X - area.Left, p.Y - area.Top});
        return points;
    }

    // With SLIDEMINT_METAFILE_SEEDS set, the metafile the test played is
    // kept there as a seed for the player's fuzzer.
    void saveAsFuzzSeed() const {
        const char* folder = std::getenv("SLIDEMINT_METAFILE_SEEDS");
        if (!folder || played.empty()) return;
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        for (char& c : name)
            if (c == '/') c = '_';
        std::ofstream(std::string(folder) + "/" + name + ".emf", std::ios::binary)
            .write(reinterpret_cast<const char*>(played.data()), static_cast<std::streamsize>(played.size()));
    }

    std::vector<std::uint8_t> played;
    std::shared_ptr<FakeFonts> fonts = std::make_shared<FakeFonts>();
    MetafileEngine engine;
    TveRect area;
    EmfWriter emf{800, 600};
};

}  // namespace slidemint::testing
