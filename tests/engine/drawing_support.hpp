// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/plainsheet_engine.hpp"
#include "platform/fonts/system_fonts.hpp"
#include "test_support.hpp"

namespace slidemint::testing {

// Every character 7 pixels wide, every text 16 pixels high, whatever the
// font: wrapping and placement become exact.
class FixedWidthFonts : public SystemFonts {
public:
    static constexpr int CharWidth = 7;
    static constexpr int LineHeight = 16;

    std::string resolvedFamily(const FontRequest& font) override { return font.family; }
    TextExtent measureText(const std::u16string& text, const FontRequest&) override {
        return {static_cast<int>(text.size()) * CharWidth, LineHeight};
    }
    FontTextMetrics textMetrics(const FontRequest&) override { return {}; }
    FontOutlineMetrics outlineMetrics(const FontRequest&) override { return {}; }
    std::vector<std::uint8_t> characterSets(const FontRequest&) override { return {}; }
    std::vector<std::uint8_t> fontProgram(const FontRequest&) override { return {}; }
};

struct RenderedText {
    int page;
    double x;
    double y;
    std::u16string text;
    TveTextItem item;
};

// An engine on a custom page of 1000 x 800 pixels (muPixels at 96 PPI, no
// margins) with the fixed-width font layer. It keeps what the render hooks
// receive; RenderParagraph and RenderTable keep a copy and then render as
// the base does.
class DrawingEngine : public TveCustomPlainsheetEngine {
public:
    DrawingEngine() {
        Preferences().SetShowSetupDialog(false);
        Preferences().SetOpenAfterCreate(false);
        SetMeasurementUnit(muPixels);
        InputXRes = 96;
        InputYRes = 96;
        Page().SetPaperSize(TvePaperSize::Custom);
        Page().SetWidth(1000);
        Page().SetHeight(800);
        SetSystemFonts(std::make_shared<FixedWidthFonts>());
    }

    // The items recorded on the current target so far.
    const TveItemList& recorded() const { return TargetBandItem()->Items; }
    template <class Item>
    const Item& recordedAt(std::size_t index) const {
        return dynamic_cast<const Item&>(*recorded().at(index));
    }

    using TveCustomDocumentEngine::DrawingArea;

    std::vector<RenderedText> texts;
    std::vector<std::string> shapes;  // "line x,y-x,y" and "rect l,t,r,b brush"
    std::vector<std::pair<int, TveParagraphItem>> paragraphs;
    std::vector<std::pair<int, TveTableItem>> tables;
    std::vector<TveImageItem> images;

protected:
    void RenderText(const TveTextItem& item) override {
        texts.push_back({CurrentPage(), item.X, item.Y, item.Lines.empty() ? u"" : item.Lines.front(), item});
    }
    void RenderLine(const TPen&, TvePoint from, TvePoint to) override {
        shapes.push_back("line " + number(from.X) + "," + number(from.Y) + "-" + number(to.X) + "," + number(to.Y));
    }
    void RenderRectangle(const TPen& pen, const TBrush* brush, const TveRect& box) override {
        shapes.push_back("rect " + number(box.Left) + "," + number(box.Top) + "," + number(box.Right) + "," +
                         number(box.Bottom) + (pen.Style == psClear ? " clear-pen" : "") +
                         (brush && brush->Style != bsClear ? " filled" : ""));
    }
    void RenderImage(const TveImageItem& item) override { images.push_back(item); }
    void RenderParagraph(const TveParagraphItem& item) override {
        paragraphs.emplace_back(CurrentPage(), item);
        TveCustomPlainsheetEngine::RenderParagraph(item);
    }
    void RenderTable(const TveTableItem& item) override {
        tables.emplace_back(CurrentPage(), item);
        TveCustomPlainsheetEngine::RenderTable(item);
    }

private:
    static std::string number(double value) {
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        return text;
    }
};

inline std::string narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

}  // namespace slidemint::testing
