// SPDX-License-Identifier: GPL-2.0-or-later
// Whole documents of shapes, paths and clips: their resources, their
// balanced page content, and what poppler shows of them.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "graphics_document.hpp"
#include "platform/imaging/png_codec.hpp"
#include "tests/support/pdf_tools.hpp"
#include "tests/support/file_contents.hpp"

namespace slidemint {
namespace {

using testing::GraphicsDocument;
using testing::GraphicsEngine;

const TPen kBlackPen{clBlack, 1, psSolid};

std::string FileText(const std::filesystem::path& path) { return test_support::ReadFile(path); }

// The streams of an uncompressed file.
std::vector<std::string> Streams(const std::string& file) {
    // The pattern only fits uncompressed files, so every caller disables compression. [\s\S] also
    // matches line breaks, and the lazy match stops each stream at its own endstream.
    std::vector<std::string> streams;
    const std::regex stream("stream\r\n([\\s\\S]*?)\r?\nendstream");
    for (auto it = std::sregex_iterator(file.begin(), file.end(), stream); it != std::sregex_iterator(); ++it)
        streams.push_back((*it)[1]);
    return streams;
}

// "q" and "Q" operators in a content stream, "q" counting up.
int SaveRestoreBalance(const std::string& content) {
    std::istringstream tokens(content);
    // -1000 marks an unmatched Q, so a later q cannot bring the balance back to 0 and hide it.
    int balance = 0;
    for (std::string token; tokens >> token;) {
        balance += token == "q";
        balance -= token == "Q";
        if (balance < 0) return -1000;  // a "Q" without its "q"
    }
    return balance;
}

// The search resumes one character after each hit, so overlapping matches count: "aa" occurs twice
// in "aaa".
int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(GraphicsDocumentTest, HatchPatternsAreWrittenOnceInFirstUseOrderAndOnlyWhenUsed) {
    {
        GraphicsDocument document(200, 200);
        GraphicsEngine& engine = *document.engine;
        engine.Compression().Enabled = false;
        engine.BeginDoc();
        engine.Shape(skRectangle, {{10, 10}, {50, 50}}, kBlackPen, TBrush{0xFF0000, bsDiagCross});
        engine.Shape(skEllipse, {{10, 10}, {50, 50}}, kBlackPen, TBrush{0x00FF00, bsCross});
        engine.NewPage();
        engine.Shape(skPolygon, {{10, 10}, {50, 50}, {10, 50}}, kBlackPen, TBrush{0x0000FF, bsCross});
        engine.Shape(skPie, {{10, 10}, {50, 50}, {50, 30}, {30, 10}}, kBlackPen, TBrush{0, bsHorizontal});
        engine.EndDoc();
        const std::string file = FileText(document.path());
        // The names follow first use: diagonal cross, then cross, then horizontal. Cross is used
        // on both pages but is written once.
        EXPECT_TRUE(std::regex_search(file, std::regex("/ColorSpace <</CSP \\[/Pattern /DeviceRGB\\]>>\r\n"
                                                       "/Pattern <</PDC \\d+ 0 R/PC \\d+ 0 R/PH \\d+ 0 R>>")));
        // Three patterns for three different hatch styles across the four shapes.
        EXPECT_EQ(Count(file, "/PatternType 1"), 3);
        EXPECT_TRUE(pdf_tools::QpdfCheckPasses(document.path()));
    }
    GraphicsDocument plain(200, 200);
    plain.engine->BeginDoc();
    plain.engine->Shape(skRectangle, {{10, 10}, {50, 50}}, kBlackPen, TBrush{0xFF0000, bsSolid});
    plain.engine->EndDoc();
    const std::string file = FileText(plain.path());
    // A solid fill needs no pattern colour space, so neither resource appears.
    EXPECT_EQ(file.find("/Pattern"), std::string::npos);
    EXPECT_EQ(file.find("/ColorSpace"), std::string::npos);
}

TEST(GraphicsDocumentTest, WithoutShapesToRenderShapesWriteNothing) {
    GraphicsDocument document(200, 200);
    GraphicsEngine& engine = *document.engine;
    engine.Compression().Enabled = false;
    engine.ItemsToRender.exclude(irShape);
    // The hatched brush alone would normally add a pattern. With irShape excluded, no pattern,
    // stroke colour (RG) or line-to (l) may appear in any stream.
    engine.BeginDoc();
    engine.Shape(skRectangle, {{10, 10}, {50, 50}}, kBlackPen, TBrush{0xFF0000, bsCross});
    engine.Shape(skLine, {{10, 10}, {50, 50}}, kBlackPen);
    engine.Shape(skPolyBezier, {{10, 10}, {50, 50}, {10, 50}, {60, 60}}, kBlackPen);
    engine.EndDoc();
    const std::string file = FileText(document.path());
    EXPECT_EQ(file.find("/Pattern"), std::string::npos);
    for (const std::string& stream : Streams(file)) {
        EXPECT_EQ(stream.find(" RG "), std::string::npos) << stream;
        EXPECT_EQ(stream.find(" l "), std::string::npos) << stream;
    }
}

// Clip groups left open on page 1 are closed there and do not reach page 2.
TEST(GraphicsDocumentTest, EveryPageClosesTheClipGroupsItOpened) {
    GraphicsDocument document(200, 200);
    GraphicsEngine& engine = *document.engine;
    engine.Compression().Enabled = false;
    engine.BeginDoc();
    // Three clips are opened and none is removed before NewPage.
    engine.Clip({{0, 0, 100, 100}}, 1);
    engine.Clip({{0, 0, 100, 100}, {10, 10, 90, 90}}, 1);
    engine.Clip({{0, 0, 100, 100}, {20, 20, 80, 80}, {30, 30, 40, 40}}, 1);
    engine.Shape(skRectangle, {{0, 0}, {100, 100}}, kBlackPen, TBrush{0x0000FF, bsSolid});
    engine.NewPage();
    engine.Shape(skRectangle, {{0, 0}, {100, 100}}, kBlackPen, TBrush{0x0000FF, bsSolid});
    engine.EndDoc();
    const std::vector<std::string> contents = Streams(FileText(document.path()));
    // Two streams means only the two page contents, with no font or image streams.
    ASSERT_EQ(contents.size(), 2u);
    for (const std::string& content : contents) EXPECT_EQ(SaveRestoreBalance(content), 0) << content;
    // TColor 0x0000FF has red in its low byte, so it becomes "1.0000 0.0000 0.0000 rg". On page 2
    // the fill follows a fresh q rather than state left over from page 1.
    EXPECT_NE(contents[1].find("\r\nq\r\n1.0000 0.0000 0.0000 rg "), std::string::npos) << contents[1];
    EXPECT_TRUE(pdf_tools::QpdfCheckPasses(document.path()));
}

}  // namespace
}  // namespace slidemint
