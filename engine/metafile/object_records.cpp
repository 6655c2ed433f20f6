// SPDX-License-Identifier: GPL-2.0-or-later
// Records that create, select and delete pens, brushes, fonts and palettes.

#include <algorithm>
#include <cmath>

#include "engine/metafile/emf_record_reader.hpp"
#include "engine/metafile/metafile_bitmap.hpp"
#include "engine/metafile/metafile_numbers.hpp"
#include "engine/metafile/metafile_processor.hpp"
#include "engine/units.hpp"
#include "platform/code_page.hpp"
#include "platform/system_environment.hpp"

namespace slidemint {
namespace {

// Turns the records that create, select and delete drawing objects into entries of the processor's
// object table and into the current drawing state. Creating records fill a table entry that
// tableEntry resets first, converting pen widths and font heights into engine units under the
// current mapping. Selecting records copy an entry, or a stock object, into TveMetafileState, so
// an object must be created before a record that selects it has any effect. Deleting only empties
// the table entry; whatever was already selected stays in the state.
enum : std::uint32_t {
    SELECTOBJECT = 37, CREATEPEN = 38, CREATEBRUSHINDIRECT = 39, DELETEOBJECT = 40, SELECTPALETTE = 48,
    CREATEPALETTE = 49, EXTCREATEFONTINDIRECTW = 82, CREATEMONOBRUSH = 93, CREATEDIBPATTERNBRUSHPT = 94,
    EXTCREATEPEN = 95
};

constexpr std::uint32_t stockObjectBit = 0x80000000;

// Looks up the slot named by the index at byte 8 and throws for an index outside the table. It
// then resets the slot, so no pen, brush, bitmap or palette left by an earlier object sharing that
// index survives.
TveGDIOBJ& tableEntry(TveMetafileProcessor& player, const EmfRecord& record) {
    TveGDIOBJ* entry = player.ObjectForCreation(record.u32(8));
    if (!entry) throw EMalformedRecord("object index " + std::to_string(record.u32(8)) + " is outside the object table");
    *entry = TveGDIOBJ();
    return *entry;
}

// The pen width in engine units, as the mapping scales it.
int penWidth(TveMetafileProcessor& player, double width) {
    const TveMetafileState& state = player.State();
    const double c = player.ResolutionX;
    if (state.ScaledMapMode()) {
        const double viewport = std::round(state.ViewportExtent.X / c);
        if (state.WindowExtent.X != 0 && viewport != 0)
            width = std::round(width / (state.WindowExtent.X / viewport) * c);
    } else if (player.RescaleEveryMapMode) {
        width *= c;
    }
    return std::abs(RoundToInt(width * state.WorldTransform.eM11 * player.PlacementX));
}

void createPen(TveMetafileProcessor& player, const EmfRecord& record, std::uint32_t style, double width,
               std::uint32_t color) {
    TveGDIOBJ& entry = tableEntry(player, record);
    entry.Kind = gkPen;
    entry.Pen.Width = penWidth(player, width);
    // Only the low four bits carry the line style; any value above 6 is drawn as a solid pen.
    const std::uint32_t kind = style & 0x0F;
    entry.Pen.Style = kind <= 6 ? static_cast<TPenStyle>(kind) : psSolid;
    entry.Pen.Color = ColorRef(color);
}

TBrush brushOf(std::uint32_t style, std::uint32_t color, std::uint32_t hatch) {
    TBrush brush;
    brush.Color = ColorRef(color);
    // Style 1 is a clear brush. Style 2 with a hatch of 0 to 5 maps onto the consecutive hatch
    // styles starting at bsHorizontal. Any other style or hatch falls back to solid.
    if (style == 1) brush.Style = bsClear;
    else if (style == 2 && hatch <= 5) brush.Style = static_cast<TBrushStyle>(bsHorizontal + hatch);
    else brush.Style = bsSolid;
    return brush;
}

void createPatternBrush(TveMetafileProcessor& player, const EmfRecord& record) {
    // The bitmap is read from the offsets and sizes at bytes 16 to 28 before the table slot is
    // reset.
    std::optional<Bitmap> pattern = ReadRecordBitmap(record, record.u32(16), record.u32(20), record.u32(24),
                                                     record.u32(28));
    TveGDIOBJ& entry = tableEntry(player, record);
    entry.Kind = gkBrush;
    // The items fill with one colour: the pattern's top-left pixel.
    if (pattern && !pattern->empty()) entry.Brush.Color = pattern->pixelColor(0, 0);
    entry.BrushBitmap = std::move(pattern);
}

std::uint8_t systemCharset(const SystemEnvironment& environment) {
    const std::string page = environment.codePage();
    // When the code page matches no name in the table, the result is ANSI_CHARSET.
    static const std::pair<const char*, std::uint8_t> sets[] = {
        {"CP1250", 238}, {"CP1251", 204}, {"CP1253", 161}, {"CP1254", 162}, {"CP1255", 177}, {"CP1256", 178},
        {"CP1257", 186}, {"CP932", 128},  {"CP936", 134},  {"CP949", 129},  {"CP950", 136}};
    for (const auto& [name, set] : sets)
        if (page == name) return set;
    return ANSI_CHARSET;
}

void createFont(TveMetafileProcessor& player, const EmfRecord& record) {
    // The face field is checked to fit in the record before the table slot is touched. The face
    // ends at the first zero unit, or after 32 units.
    const auto faceBytes = record.bytes(40, 32, 2);
    TveGDIOBJ& entry = tableEntry(player, record);
    entry.Kind = gkFont;
    std::u16string face;
    for (std::size_t i = 0; i < 32; ++i) {
        const char16_t unit = static_cast<char16_t>(faceBytes[2 * i] | faceBytes[2 * i + 1] << 8);
        if (unit == 0) break;
        face += unit;
    }
    TFont& font = entry.Font;
    const SystemEnvironment& environment = player.Environment();
    font.Name = environment.toAnsi(face);
    // UnicodeName stays empty when the face survives the round trip through the system code page;
    // otherwise it keeps the face as UTF-8.
    font.UnicodeName = environment.toWide(font.Name) == face ? "" : CodePage("UTF-8").fromUtf16(face);
    const std::uint8_t charset = record.u8(35);
    font.Charset = charset == DEFAULT_CHARSET ? systemCharset(environment) : charset;
    const std::uint8_t pitch = record.u8(39) & 3;
    font.Pitch = pitch == 1 ? fpFixed : pitch == 2 ? fpVariable : fpDefault;
    font.Style = {};
    // A weight of 600 or more counts as bold; lighter weights are regular.
    if (record.i32(28) >= 600) font.Style.include(fsBold);
    if (record.u8(32)) font.Style.include(fsItalic);
    if (record.u8(33)) font.Style.include(fsUnderline);
    if (record.u8(34)) font.Style.include(fsStrikeOut);
    const TveMetafileState& state = player.State();
    const auto toPixels = [&](double length, double scale, double resolution, double placement) {
        if (state.ScaledMapMode()) length *= std::abs(scale) * resolution;
        else if (player.RescaleEveryMapMode) length *= resolution;
        return length * placement;
    };
    const double height = toPixels(record.i32(12), state.ScaleY, player.ResolutionY, player.PlacementY);
    const double width = toPixels(record.i32(16), state.ScaleX, player.ResolutionX, player.PlacementX);
    const int screenPPI = player.ScreenResolution();
    // For example, a logical height of 21 at 96 PPI with no scaling gives -72 * 21 / 96 = -15.75,
    // so Size is 16 and ExactSize is 15.75. A negative height of -20 gives 15 for both. Both are
    // capped at MaxMetafileFontSize.
    font.Size = std::min(std::abs(RoundToInt(std::floor(-72.0 * height / screenPPI))), MaxMetafileFontSize);
    font.ExactSize = std::min(std::abs(72.0 * height / screenPPI), double(MaxMetafileFontSize));
    // AverageWidth keeps the record's width-to-height ratio applied to ExactSize; a zero height
    // gives 0.
    font.AverageWidth = height != 0 ? font.ExactSize * std::abs(width / height) : 0;
    entry.FontEscapement = record.i32(20);
}

void createPalette(TveMetafileProcessor& player, const EmfRecord& record) {
    const std::uint16_t count = record.u16(14);
    // Each palette entry packs its first three bytes into the low 24 bits of a colour, and the
    // fourth byte is dropped. The whole entry array is checked to fit in the record before the
    // slot is reset.
    const auto entries = record.bytes(16, count, 4);
    TveGDIOBJ& entry = tableEntry(player, record);
    entry.Kind = gkPalette;
    for (std::size_t i = 0; i < count; ++i)
        entry.Palette.push_back(std::uint32_t(entries[4 * i]) | std::uint32_t(entries[4 * i + 1]) << 8 |
                                std::uint32_t(entries[4 * i + 2]) << 16);
}

void selectStock(TveMetafileProcessor& player, std::uint32_t number) {
    TveMetafileState& state = player.State();
    auto brush = [&](TColor color, TBrushStyle style) { state.Brush = TBrush{color, style}; };
    auto pen = [&](TColor color, TPenStyle style) { state.Pen = TPen{color, 1, style}; };
    // Each listed stock number replaces only the part of the state it names. Unlisted numbers
    // leave the state unchanged.
    switch (number) {
    case 0: case 18: state.Brush = TBrush(); break;
    case 1: brush(0xC0C0C0, bsSolid); break;
    case 2: case 3: brush(0x808080, bsSolid); break;
    case 4: brush(clBlack, bsSolid); break;
    case 5: brush(clWhite, bsClear); break;
    case 6: pen(clWhite, psSolid); break;
    case 7: pen(clBlack, psSolid); break;
    case 8: pen(clBlack, psClear); break;
    case 10: case 11: case 12: case 13: case 14: case 16:
        state.Font = TFont();
        state.FontEscapement = 0;
        // SymbolFont is recomputed on every font change because text records rely on it.
        state.SymbolFont = player.IsSymbolFace(state.Font);
        break;
    case 15: state.Palette.clear(); break;
    case 19: state.Pen = TPen(); break;
    default: break;
    }
}

void selectObject(TveMetafileProcessor& player, std::uint32_t index) {
    // A stock index has the high bit set; the bit is cleared before dispatch.
    if (index & stockObjectBit) {
        selectStock(player, index & ~stockObjectBit);
        return;
    }
    const TveGDIOBJ* object = player.ObjectAt(index);
    // An index with no table entry is ignored. An entry emptied by deletion also leaves the state
    // as it was.
    if (!object) return;
    TveMetafileState& state = player.State();
    switch (object->Kind) {
    case gkPen: state.Pen = object->Pen; break;
    case gkBrush: state.Brush = object->Brush; break;
    case gkFont:
        state.Font = object->Font;
        state.FontEscapement = object->FontEscapement;
        state.SymbolFont = player.IsSymbolFace(state.Font);
        break;
    case gkPalette: state.Palette = object->Palette; break;
    case gkEmpty: break;
    }
}

}  // namespace

bool PlayObjectRecord(TveMetafileProcessor& player, const EmfRecord& record) {
    switch (record.type()) {
    case CREATEPEN: createPen(player, record, record.u32(12), record.i32(16), record.u32(24)); return true;
    case EXTCREATEPEN: createPen(player, record, record.u32(28), record.u32(32), record.u32(40)); return true;
    case CREATEBRUSHINDIRECT: {
        const TBrush brush = brushOf(record.u32(12), record.u32(16), record.u32(20));
        TveGDIOBJ& entry = tableEntry(player, record);
        entry.Kind = gkBrush;
        entry.Brush = brush;
        return true;
    }
    case CREATEMONOBRUSH: case CREATEDIBPATTERNBRUSHPT: createPatternBrush(player, record); return true;
    case EXTCREATEFONTINDIRECTW: createFont(player, record); return true;
    case CREATEPALETTE: createPalette(player, record); return true;
    case SELECTOBJECT: selectObject(player, record.u32(8)); return true;
    case SELECTPALETTE:
        // Only the stock palette clears the current palette; selecting any other palette changes
        // nothing.
        if (record.u32(8) == (stockObjectBit | 15)) player.State().Palette.clear();
        return true;
    case DELETEOBJECT:
        // The state keeps its own copies of selected objects, so deleting an entry does not undo a
        // selection.
        if (TveGDIOBJ* object = player.ObjectAt(record.u32(8))) *object = TveGDIOBJ();
        return true;
    default: return false;
    }
}

}  // namespace slidemint
