// SPDX-License-Identifier: GPL-2.0-or-later
// A document of every shape kind, pen style and hatch, with nested clips,
// rendered by poppler and read back at chosen points. Set
// SLIDEMINT_KEEP_PICTURES to a folder to keep the rendered pages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "graphics_document.hpp"
#include "platform/imaging/png_codec.hpp"
#include "tests/support/pdf_tools.hpp"

namespace slidemint {
namespace {

using testing::GraphicsDocument;
using testing::GraphicsEngine;

constexpr TColor kRed = 0x0000FF, kGreen = 0x00C000, kBlue = 0xFF0000, kYellow = 0x00FFFF;
constexpr TColor kMagenta = 0xFF00FF, kCyan = 0xFFFF00, kOrange = 0x0080FF, kWhite = 0xFFFFFF;
const TPen kNoPen{clBlack, 1, psClear};
const TBrush kNoBrush{clWhite, bsClear};

TBrush Solid(TColor color) { return {color, bsSolid}; }

// Page 1, 400 x 400 pixels (300 x 300 points).
void DrawShapes(GraphicsEngine& engine) {
    // Row 1: rectangle, ellipse, rounded rectangle, polygon.
    engine.Shape(skRectangle, {{20, 20}, {100, 80}}, {clBlack, 4, psSolid}, Solid(kRed));
    engine.Shape(skEllipse, {{120, 20}, {200, 80}}, {clBlack, 1, psDash}, Solid(kBlue));
    engine.Shape(skRoundRect, {{220, 20}, {300, 80}, {40, 40}}, {clBlack, 1, psSolid}, Solid(kGreen));
    engine.Shape(skPolygon, {{320, 80}, {355, 20}, {390, 80}}, {clBlack, 1, psSolid}, Solid(kYellow));
    // Row 2: pie (upper right quarter), chord (upper half), arc, poly-Bezier.
    engine.Shape(skPie, {{20, 100}, {100, 160}, {100, 130}, {60, 100}}, {clBlack, 1, psSolid}, Solid(kMagenta));
    engine.Shape(skChord, {{120, 100}, {200, 160}, {200, 130}, {120, 130}}, kNoPen, Solid(kCyan));
    engine.Shape(skArc, {{220, 100}, {300, 160}, {300, 130}, {220, 130}}, {kRed, 6, psSolid});
    engine.Shape(skPolyBezier, {{320, 160}, {320, 100}, {390, 100}, {390, 160}}, {kGreen, 6, psSolid});
    // Row 3: one line per pen style, 3 points wide.
    const TPenStyle styles[] = {psSolid, psDash, psDot, psDashDot, psDashDotDot, psInsideFrame, psClear};
    for (int i = 0; i < 7; ++i)
        engine.Shape(skLine, {{20, 186.0 + 12 * i}, {200, 186.0 + 12 * i}}, {clBlack, 4, styles[i]});
    engine.Shape(skPolyline, {{220, 186}, {390, 186}, {390, 260}}, {kBlue, 4, psSolid});
    // Row 4: the six hatches in black.
    const TBrushStyle hatches[] = {bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross};
    for (int i = 0; i < 6; ++i)
        engine.Shape(skRectangle, {{10.0 + 65 * i, 270}, {65.0 + 65 * i, 320}}, kNoPen, TBrush{clBlack, hatches[i]});
    // Row 5: a magenta band seen only where two nested clips overlap
    // (x 100 to 200), then, with the clip removed, a cyan square.
    engine.Clip({{20, 330, 200, 390}}, 1);
    engine.Clip({{0, 0, 400, 400}, {100, 330, 300, 390}}, 1);
    engine.Shape(skRectangle, {{0, 325}, {400, 395}}, kNoPen, Solid(kMagenta));
    engine.RemoveClip();
    engine.Shape(skRectangle, {{210, 330}, {250, 390}}, kNoPen, Solid(kCyan));
    // An orange square with a hole, filled by the even-odd rule.
    auto rings = std::make_unique<TvePolyPolygonItem>();
    rings->Points = {{260, 330}, {330, 330}, {330, 390}, {260, 390}, {280, 345}, {310, 345}, {310, 375}, {280, 375}};
    rings->PolygonCounts = {4, 4};
    rings->Brush = Solid(kOrange);
    rings->AlternateFill = true;
    engine.Add(std::move(rings));
    // Two blue polylines drawn by one poly-shape.
    auto lines = std::make_unique<TvePolyShapeItem>();
    lines->Shapes.resize(2);
    for (int i = 0; i < 2; ++i) {
        lines->Shapes[i].Kind = skPolyline;
        lines->Shapes[i].Pen = {kBlue, 4, psSolid};
        lines->Shapes[i].Points = {{340, 336.0 + 48 * i}, {390, 336.0 + 48 * i}};
    }
    engine.Add(std::move(lines));
    // A clip left open at the end of the page.
    engine.Clip({{0, 0, 10, 10}}, 1);
}

// Page 2: a triangle clip path, a green fill inside it, the end of the
// figures, and a red square that no clip hides any more.
void DrawClipPath(GraphicsEngine& engine) {
    engine.Path(pkBeginPath);
    engine.Shape(skPolygon, {{0, 0}, {200, 0}, {0, 200}}, kNoPen, kNoBrush);
    engine.Path(pkCloseFigure);
    engine.Path(pkEndPath);
    engine.Path(pkSelectClipPath, 5);
    engine.Shape(skRectangle, {{0, 0}, {200, 200}}, kNoPen, Solid(kGreen));
    engine.Add(std::make_unique<TveEOFItem>());
    engine.Shape(skRectangle, {{250, 250}, {350, 350}}, kNoPen, Solid(kRed));
    engine.Path(pkBeginPath);
    engine.Shape(skLine, {{300, 20}, {380, 20}}, kNoPen);
    engine.Shape(skPolygon, {{380, 20}, {380, 80}, {300, 80}}, kNoPen);  // carries on from the line
    engine.Path(pkEndPath);
    auto fill = std::make_unique<TvePathItem>();
    fill->Kind = pkStrokeAndFillPath;
    fill->Pen = TPen{clBlack, 2, psSolid};
    fill->Brush = Solid(kBlue);
    engine.Add(std::move(fill));
}

Bitmap RenderPage(const std::filesystem::path& pdf, int page, const std::string& password = "") {
    const std::filesystem::path png = pdf.parent_path() / ("page" + std::to_string(page));
    std::string command = "pdftoppm -r 72 -png -singlefile -f " + std::to_string(page) + " -l " +
                          std::to_string(page) + " ";
    if (!password.empty()) command += "-upw " + pdf_tools::ShellQuote(password) + " ";
    const auto result = pdf_tools::RunCommand(command + pdf_tools::ShellQuote(pdf.string()) + " " +
                                              pdf_tools::ShellQuote(png.string()));
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output, "") << "poppler complained";
    if (const char* keep = std::getenv("SLIDEMINT_KEEP_PICTURES"))
        std::filesystem::copy_file(png.string() + ".png",
                                   std::filesystem::path(keep) / ("graphics-page" + std::to_string(page) + ".png"),
                                   std::filesystem::copy_options::overwrite_existing);
    return readPngFile(png.string() + ".png");
}

// The colour at engine point (x, y): 0.75 pixels per engine unit at 72 dpi.
std::uint32_t At(const Bitmap& page, double x, double y) {
    return page.pixelColor(static_cast<int>(x * 0.75), static_cast<int>(y * 0.75));
}

bool Near(std::uint32_t actual, TColor expected) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xFF), e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > 48) return false;
    }
    return true;
}

// A pixel below `level` in every channel.
bool Dark(std::uint32_t color, int level) {
    return static_cast<int>(color & 0xFF) < level && static_cast<int>((color >> 8) & 0xFF) < level &&
           static_cast<int>(color >> 16) < level;
}

// Dark and light pixels along a pixel row or column between two engine
// coordinates. Hatch lines are thin: poppler draws them light grey, so
// they count as dark below a higher level.
std::pair<int, int> DarkAndLight(const Bitmap& page, double fixed, double from, double to, bool row,
                                 int level = 128) {
    std::pair<int, int> count;
    for (int i = static_cast<int>(from * 0.75); i < static_cast<int>(to * 0.75); ++i) {
        const std::uint32_t c = row ? page.pixelColor(i, static_cast<int>(fixed * 0.75))
                                    : page.pixelColor(static_cast<int>(fixed * 0.75), i);
        Dark(c, level) ? ++count.first : ++count.second;
    }
    return count;
}

class GraphicsPictureTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        SLIDEMINT_SKIP_UNLESS_TOOL("pdftoppm");
        SLIDEMINT_SKIP_UNLESS_TOOL("qpdf");
    }
};

TEST_P(GraphicsPictureTest, ShapesPenStylesHatchesAndClipsShowWhereTheyShould) {
    const bool encrypted = GetParam();
    GraphicsDocument document(400, 400);
    GraphicsEngine& engine = *document.engine;
    if (encrypted) {
        engine.Encryption().Enabled = true;
        engine.Encryption().UserPassword = "user";
        engine.Encryption().OwnerPassword = "owner";
    }
    engine.BeginDoc();
    DrawShapes(engine);
    engine.NewPage();
    DrawClipPath(engine);
    engine.EndDoc();
    const std::string password = encrypted ? "user" : "";
    ASSERT_TRUE(pdf_tools::QpdfCheckPasses(document.path(), password));

    const Bitmap page = RenderPage(document.path(), 1, password);
    ASSERT_EQ(page.width(), 300);
    struct Point {
        const char* what;
        double x, y;
        TColor expected;
    };
    const Point points[] = {
        {"inside the rectangle", 60, 50, kRed},
        {"on the rectangle's pen", 20, 50, clBlack},
        {"inside the ellipse", 160, 50, kBlue},
        {"outside the ellipse, inside its box", 123, 23, kWhite},
        {"inside the rounded rectangle", 260, 50, kGreen},
        {"the cut corner of the rounded rectangle", 222, 22, kWhite},
        {"inside the triangle", 355, 65, kYellow},
        {"beside the triangle", 326, 26, kWhite},
        {"inside the pie's quarter", 75, 115, kMagenta},
        {"outside the pie's quarter", 40, 145, kWhite},
        {"inside the chord's half", 160, 110, kCyan},
        {"below the chord", 160, 150, kWhite},
        {"on the arc", 260, 101, kRed},
        {"inside the arc", 260, 130, kWhite},
        {"on the Bezier curve", 355, 115, kGreen},
        {"on the polyline's second side", 390, 230, kBlue},
        {"inside both clips", 150, 360, kMagenta},
        {"outside the inner clip", 60, 360, kWhite},
        {"outside the outer clip", 275, 335, kOrange},
        {"after the clip was removed", 230, 360, kCyan},
        {"the even-odd hole", 295, 360, kWhite},
        {"on the first poly-shape line", 365, 336, kBlue},
        {"on the second poly-shape line", 365, 384, kBlue},
    };
    for (const Point& p : points)
        EXPECT_TRUE(Near(At(page, p.x, p.y), p.expected))
            << p.what << ": " << std::hex << At(page, p.x, p.y) << " instead of " << p.expected;

    // Pen styles along their lines: solid and inside-frame all dark, the
    // dashes broken, the clear pen invisible.
    const std::pair<bool, bool> darkLight[] = {{true, false}, {true, true},  {true, true}, {true, true},
                                               {true, true},  {true, false}, {false, true}};
    for (int i = 0; i < 7; ++i) {
        const auto [dark, light] = DarkAndLight(page, 186.0 + 12 * i, 24, 196, true);
        EXPECT_EQ(dark > 0, darkLight[i].first) << "pen style " << i;
        EXPECT_EQ(light > 0, darkLight[i].second) << "pen style " << i;
    }
    // Hatches: horizontal lines make dark rows, vertical lines dark columns.
    auto hatchRows = [&](int i) { return DarkAndLight(page, 10.0 + 65 * i + 30, 272, 318, false, 230); };
    auto hatchColumns = [&](int i) { return DarkAndLight(page, 295, 12.0 + 65 * i, 63.0 + 65 * i, true, 230); };
    EXPECT_GT(hatchRows(0).first, 0);     // PH crosses a column
    EXPECT_GT(hatchColumns(1).first, 0);  // PV crosses a row
    for (int i = 0; i < 6; ++i) {
        const auto across = hatchColumns(i);
        const auto down = hatchRows(i);
        EXPECT_GT(across.first + down.first, 0) << "hatch " << i << " shows";
        EXPECT_GT(across.second + down.second, 0) << "hatch " << i << " is no solid fill";
    }

    const Bitmap second = RenderPage(document.path(), 2, password);
    EXPECT_TRUE(Near(At(second, 40, 40), kGreen)) << "inside the clip path";
    EXPECT_TRUE(Near(At(second, 180, 180), kWhite)) << "outside the clip path";
    EXPECT_TRUE(Near(At(second, 300, 300), kRed)) << "after the end of the figures";
    EXPECT_TRUE(Near(At(second, 330, 60), kBlue)) << "inside the painted path";
}

INSTANTIATE_TEST_SUITE_P(PlainAndEncrypted, GraphicsPictureTest, ::testing::Bool());

}  // namespace
}  // namespace slidemint
