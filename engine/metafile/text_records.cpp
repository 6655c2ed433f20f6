// SPDX-License-Identifier: GPL-2.0-or-later
// EXTTEXTOUTA and EXTTEXTOUTW: text items at their anchor, with the
// alignment, the per-character advances and the symbol-font rule.

#include <cmath>
#include <numbers>
#include <numeric>

#include "engine/custom_document_engine.hpp"
#include "engine/metafile/emf_record_reader.hpp"
#include "engine/metafile/metafile_numbers.hpp"
#include "engine/metafile/metafile_processor.hpp"
#include "engine/metafile/symbol_text.hpp"
#include "engine/metafile/text_font.hpp"
#include "platform/system_environment.hpp"

namespace slidemint {
namespace {

enum : std::uint32_t { EXTTEXTOUTA = 83, EXTTEXTOUTW = 84 };
constexpr std::uint32_t ETO_CLIPPED = 0x4, ETO_PDY = 0x2000;
constexpr int TRANSPARENT = 1;

struct RecordText {
    std::u16string text;
    std::vector<std::size_t> positions;  // index of each kept character in the record
};

RecordText readText(const TveMetafileProcessor& player, const EmfRecord& record, bool wide) {
    const std::uint32_t count = record.u32(44);
    const auto bytes = record.bytes(record.u32(48), count, wide ? 2 : 1);
    RecordText result;
    if (!wide) {
        std::string ansi;
        for (std::size_t i = 0; i < count; ++i)
            if (bytes[i] != 0) {
                ansi += static_cast<char>(bytes[i]);
                result.positions.push_back(i);
            }
        result.text = player.Environment().toWide(ansi);
        if (result.text.size() != result.positions.size()) result.positions.clear();
        return result;
    }
    for (std::size_t i = 0; i < count; ++i) {
        char16_t unit = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
        if (unit == 0) continue;
        // A symbol face's codes may come in its private-use block; its
        // Unicode characters (the office's own symbol face) stay as they are.
        if (player.State().SymbolFont && (unit & 0xFF00) == 0xF000) unit &= 0xFF;
        result.text += unit;
        result.positions.push_back(i);
    }
    return result;
}

std::vector<double> readAdvances(const TveMetafileProcessor& player, const EmfRecord& record,
                                 const RecordText& text) {
    const std::uint32_t offset = record.u32(72);
    if (offset == 0 || text.positions.empty()) return {};
    const std::size_t stride = record.u32(52) & ETO_PDY ? 8 : 4;
    record.bytes(offset, record.u32(44), stride);
    std::vector<double> advances;
    for (std::size_t position : text.positions)
        advances.push_back(record.i32(offset + position * stride) * player.LengthScaleX());
    return advances;
}

// Shaped text carries a ligature's whole width on its first letter and
// nothing on the letters it joined ("fi": f 822, i 0). Drawn letter by
// letter that would leave a gap and stack the joined letter on the next
// one, so each letter gets its own width and the first the rest: the
// letters stand where the ligature stood, and the line keeps its width. A
// mark with no advance after a letter of its own width is left alone.
void spreadLigatures(const TveMetafileProcessor& player, const std::u16string& text, const TFont& font,
                     std::vector<double>& advances) {
    for (std::size_t i = 1; i < advances.size() && i < text.size(); ++i) {
        if (advances[i] != 0 || advances[i - 1] <= 0) continue;
        const double own = player.TextWidth(text.substr(i - 1, 1), font);
        if (own <= 0 || own >= advances[i - 1] - 0.5) continue;
        advances[i] = advances[i - 1] - own;
        advances[i - 1] = own;
    }
}

void alignAnchor(const TveMetafileProcessor& player, TveTextItem& item, double width) {
    const TveMetafileState& state = player.State();
    if (state.TextVertical == tvNone) return;
    const double h = player.TextHeight(item.Lines.front(), item.Font);
    const double dx = state.TextHorizontal == thCenter ? width / 2 : state.TextHorizontal == thRight ? width : 0;
    const double dy = state.TextVertical == tvBaseline ? player.FontAscent(item.Font)
                      : state.TextVertical == tvBottom ? h : 0;
    const double b = item.Angle * std::numbers::pi / 180.0;
    item.X -= dx * std::cos(b) + dy * std::sin(b);
    item.Y += dx * std::sin(b) - dy * std::cos(b);
}

void textOut(TveMetafileProcessor& player, const EmfRecord& record, bool wide) {
    RecordText text = readText(player, record, wide);
    std::vector<double> advances = readAdvances(player, record, text);
    const std::uint32_t options = record.u32(52);
    const TveRect clip = player.MapRect(record.i32(56), record.i32(60), record.i32(64), record.i32(68));
    if (text.text.empty() || !player.Accepts(irText)) return;

    TveMetafileState& state = player.State();
    TFont font = state.Font;
    const FaceHasCharacter hasCharacter = [&player](const TFont& face, char32_t character) {
        return player.HasCharacter(face, character);
    };
    if (!SymbolFaceTextAsCharacters(font, text.text, hasCharacter, state.SymbolFont))
        font = FontForText(font, text.text, hasCharacter, player.Environment());
    spreadLigatures(player, text.text, font, advances);
    const double width = advances.empty() ? player.TextWidth(text.text, font)
                                          : std::accumulate(advances.begin(), advances.end(), 0.0);
    auto item = std::make_unique<TveTextItem>();
    item->Lines.push_back(text.text);
    item->CharAdvances = std::move(advances);
    item->Font = font;
    item->Font.Color = state.TextColor;
    item->Angle = RoundToInt(state.FontEscapement / 10.0);
    item->Brush.Color = state.BackgroundColor;
    item->Brush.Style = state.BackgroundMode == TRANSPARENT ? bsClear : bsSolid;
    TvePoint anchor = player.Map(record.i32(36), record.i32(40));
    if (state.UpdateCurrentPosition && player.PlayingPage) {
        anchor = player.Map(state.CurrentPosition.X, state.CurrentPosition.Y);
        anchor.X += state.RunningAdvance;
    }
    item->X = anchor.X;
    item->Y = anchor.Y;
    if (options & ETO_CLIPPED) {
        item->Clipped = true;
        item->ClipRect = clip;
    }
    if (state.UpdateCurrentPosition) state.RunningAdvance += state.TextHorizontal == thRight ? -width : width;
    alignAnchor(player, *item, width);
    player.AppendText(std::move(item));
}

}  // namespace

bool PlayTextRecord(TveMetafileProcessor& player, const EmfRecord& record) {
    switch (record.type()) {
    case EXTTEXTOUTA: textOut(player, record, false); return true;
    case EXTTEXTOUTW: textOut(player, record, true); return true;
    default: return false;
    }
}

}  // namespace slidemint
