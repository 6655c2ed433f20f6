// SPDX-License-Identifier: GPL-2.0-or-later
// The page canvas: drawing calls written as enhanced-metafile records.

#include "engine/metafile/canvas.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <uemf.h>

#include "platform/fonts/system_fonts.hpp"
#include "platform/imaging/bmp_codec.hpp"
#include "platform/code_page.hpp"
#include "platform/system_environment.hpp"

namespace slidemint {
namespace {

// Fixed object-table slots: each kind of object reuses one slot, deleted before it is created
// again.
constexpr std::uint32_t penIndex = 1, brushIndex = 2, fontIndex = 3;

// Takes the low three bytes of the colour in order and leaves the fourth byte zero.
U_COLORREF colorRef(TColor color) {
    return U_COLORREF{static_cast<std::uint8_t>(color), static_cast<std::uint8_t>(color >> 8),
                      static_cast<std::uint8_t>(color >> 16), 0};
}

// Orders the corners so left is at most right and top at most bottom, whichever way they were
// given.
U_RECTL box(int x1, int y1, int x2, int y2) { return U_RECTL{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)}; }

std::vector<U_POINTL> pointsOf(const std::vector<TvePoint>& points) {
    std::vector<U_POINTL> result;
    // Coordinates are truncated toward zero: 3.7 becomes 3 and -1.5 becomes -1.
    for (TvePoint p : points) result.push_back(U_POINTL{static_cast<int>(p.X), static_cast<int>(p.Y)});
    return result;
}

U_RECTL boundsOf(const std::vector<U_POINTL>& points) {
    U_RECTL r{0, 0, 0, 0};
    // An empty list gives an all-zero box; the drawing calls return before this on empty input.
    if (points.empty()) return r;
    r = {points[0].x, points[0].y, points[0].x, points[0].y};
    for (const U_POINTL& p : points) r = {std::min(r.left, p.x), std::min(r.top, p.y), std::max(r.right, p.x), std::max(r.bottom, p.y)};
    return r;
}

}  // namespace

// Each side is at least 1. writer_ is built from width_ and height_, so it must stay declared
// after them.
TveCanvas::TveCanvas(int width, int height) : width_(std::max(width, 1)), height_(std::max(height, 1)), writer_(width_, height_) {}

const SystemEnvironment& TveCanvas::environment() const {
    return Environment ? *Environment : SystemEnvironment::current();
}

// The text-alignment record is written once, before the first drawing record; drawn_ also answers
// Empty().
void TveCanvas::begin() {
    if (drawn_) return;
    drawn_ = true;
    writer_.add(U_EMRSETTEXTALIGN_set(U_TA_TOP | U_TA_LEFT));
}

void TveCanvas::selectPen() {
    begin();
    // Records are written only when the pen differs from the selected one, so repeated draws with
    // one pen add nothing.
    if (penSelected_ && Pen == selectedPen_) return;
    if (penSelected_) {
        // A stock pen is selected first so the slot is not deleted while still selected.
        writer_.add(U_EMRSELECTOBJECT_set(U_BLACK_PEN));
        writer_.add(U_EMRDELETEOBJECT_set(penIndex));
    }
    // A clear pen becomes the null pen style; any other style value is passed through unchanged.
    const std::uint32_t style = Pen.Style == psClear ? U_PS_NULL : static_cast<std::uint32_t>(Pen.Style);
    writer_.add(U_EMRCREATEPEN_set(penIndex, logpen_set(style, U_POINT{Pen.Width, 0}, colorRef(Pen.Color))));
    writer_.add(U_EMRSELECTOBJECT_set(penIndex));
    selectedPen_ = Pen;
    penSelected_ = true;
}

void TveCanvas::selectBrush() {
    begin();
    if (brushSelected_ && Brush == selectedBrush_) return;
    if (brushSelected_) {
        writer_.add(U_EMRSELECTOBJECT_set(U_WHITE_BRUSH));
        writer_.add(U_EMRDELETEOBJECT_set(brushIndex));
    }
    std::uint32_t style = U_BS_SOLID, hatch = 0;
    if (Brush.Style == bsClear) style = U_BS_NULL;
    else if (Brush.Style >= bsHorizontal) style = U_BS_HATCHED, hatch = Brush.Style - bsHorizontal;
    writer_.add(U_EMRCREATEBRUSHINDIRECT_set(brushIndex, logbrush_set(style, colorRef(Brush.Color), static_cast<int32_t>(hatch))));
    writer_.add(U_EMRSELECTOBJECT_set(brushIndex));
    selectedBrush_ = Brush;
    brushSelected_ = true;
}

void TveCanvas::selectFont() {
    begin();
    if (fontSelected_ && Font == selectedFont_) return;
    if (fontSelected_) {
        writer_.add(U_EMRSELECTOBJECT_set(U_SYSTEM_FONT));
        writer_.add(U_EMRDELETEOBJECT_set(fontIndex));
    }
    // A UTF-8 UnicodeName wins; otherwise Name is converted with the environment's code page.
    const std::u16string face = Font.UnicodeName.empty() ? environment().toWide(Font.Name)
                                                         : CodePage("UTF-8").toUtf16(Font.UnicodeName);
    std::vector<std::uint16_t> name(32, 0);
    // At most 31 characters are copied into the zero-filled 32-slot buffer, so the face name
    // always ends with a zero.
    std::copy_n(face.begin(), std::min<std::size_t>(face.size(), 31), name.begin());
    const std::uint8_t pitch = Font.Pitch == fpFixed ? 1 : Font.Pitch == fpVariable ? 2 : 0;
    // Bold maps to weight 700 and anything else to 400; the height is taken at the environment's
    // screen resolution.
    U_LOGFONT logFont = logfont_set(Font.Height(environment().screenPPI()), 0, 0, 0, Font.Style.contains(fsBold) ? 700 : 400,
                                    Font.Style.contains(fsItalic), Font.Style.contains(fsUnderline),
                                    Font.Style.contains(fsStrikeOut), Font.Charset, 0, 0, 0, pitch, name.data());
    writer_.add(U_EMREXTCREATEFONTINDIRECTW_set(fontIndex, reinterpret_cast<const char*>(&logFont), nullptr));
    writer_.add(U_EMRSELECTOBJECT_set(fontIndex));
    selectedFont_ = Font;
    fontSelected_ = true;
}

// Only a position record, so no pen is selected until a line is drawn.
void TveCanvas::MoveTo(int x, int y) {
    begin();
    writer_.add(U_EMRMOVETOEX_set(U_POINTL{x, y}));
}

void TveCanvas::LineTo(int x, int y) {
    selectPen();
    writer_.add(U_EMRLINETO_set(U_POINTL{x, y}));
}

void TveCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    selectPen();
    selectBrush();
    writer_.add(U_EMRRECTANGLE_set(box(x1, y1, x2, y2)));
}

void TveCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    selectPen();
    selectBrush();
    writer_.add(U_EMRELLIPSE_set(box(x1, y1, x2, y2)));
}

void TveCanvas::Polygon(const std::vector<TvePoint>& points) {
    if (points.empty()) return;
    selectPen();
    selectBrush();
    const std::vector<U_POINTL> p = pointsOf(points);
    writer_.add(U_EMRPOLYGON_set(boundsOf(p), static_cast<std::uint32_t>(p.size()), p.data()));
}

void TveCanvas::Polyline(const std::vector<TvePoint>& points) {
    if (points.empty()) return;
    selectPen();
    const std::vector<U_POINTL> p = pointsOf(points);
    writer_.add(U_EMRPOLYLINE_set(boundsOf(p), static_cast<std::uint32_t>(p.size()), p.data()));
}

void TveCanvas::TextOut(int x, int y, const std::u16string& text) {
    if (text.empty()) return;
    selectFont();
    // Text colour and background mode and colour are written on every call, not cached like pen,
    // brush and font.
    writer_.add(U_EMRSETTEXTCOLOR_set(colorRef(Font.Color)));
    writer_.add(U_EMRSETBKMODE_set(Brush.Style == bsClear ? U_TRANSPARENT : U_OPAQUE));
    writer_.add(U_EMRSETBKCOLOR_set(colorRef(Brush.Color)));
    // libuemf needs an advance array; without a font layer it is written
    // and then left unreferenced (offDx 0: no advances).
    std::vector<std::uint32_t> advances(text.size(), 0);
    if (Fonts) {
        FontRequest request{Font.Name, Font.Style.contains(fsBold), Font.Style.contains(fsItalic), Font.Charset,
                            FontPitchRequest::Default, std::abs(Font.Height(environment().screenPPI()))};
        int before = 0;
        // Each advance is the growth in measured width of the prefix ending at that character:
        // prefixes measuring 7 and 15 give advances 7 and 8; shrinking widths clamp to 0.
        for (std::size_t i = 1; i <= text.size(); ++i) {
            const int width = Fonts->measureText(text.substr(0, i), request).width;
            advances[i - 1] = static_cast<std::uint32_t>(std::max(width - before, 0));
            before = width;
        }
    }
    char* body = emrtext_set(U_POINTL{x, y}, static_cast<U_NUM_STR>(text.size()), 2,
                             const_cast<char16_t*>(text.data()), U_ETO_NONE, U_RECTL{0, 0, -1, -1}, advances.data());
    char* record = U_EMREXTTEXTOUTW_set(U_RECTL{0, 0, -1, -1}, U_GM_COMPATIBLE, 1, 1, reinterpret_cast<PU_EMRTEXT>(body));
    // The text body is copied into the record, so the buffer from emrtext_set is released here.
    std::free(body);
    if (record && !Fonts) std::memset(record + 72, 0, 4);
    writer_.add(record);
}

void TveCanvas::Draw(int x, int y, const Bitmap& bitmap) {
    StretchDraw(TveRect{double(x), double(y), double(x) + bitmap.width(), double(y) + bitmap.height()}, bitmap);
}

void TveCanvas::StretchDraw(const TveRect& rect, const Bitmap& bitmap) {
    if (bitmap.empty()) return;
    begin();
    std::vector<std::uint8_t> file = encodeBmp(bitmap);
    // In the BMP file the 14-byte file header is followed by the bitmap info; the little-endian
    // value at bytes 10 to 13 is where the pixels begin.
    const std::uint32_t pixels = std::uint32_t(file[10]) | std::uint32_t(file[11]) << 8 |
                                 std::uint32_t(file[12]) << 16 | std::uint32_t(file[13]) << 24;
    std::vector<std::uint8_t> info(file.begin() + 14, file.begin() + pixels);
    const int x = static_cast<int>(rect.Left), y = static_cast<int>(rect.Top);
    const int w = static_cast<int>(rect.width()), h = static_cast<int>(rect.height());
    // The bounds are inclusive, hence the -1; the whole bitmap is stretched over w by h.
    writer_.add(U_EMRSTRETCHDIBITS_set(U_RECTL{x, y, x + w - 1, y + h - 1}, U_POINTL{x, y}, U_POINTL{w, h},
                                       U_POINTL{0, 0}, U_POINTL{bitmap.width(), bitmap.height()},
                                       U_DIB_RGB_COLORS, U_SRCCOPY, reinterpret_cast<PU_BITMAPINFO>(info.data()),
                                       static_cast<std::uint32_t>(file.size() - pixels),
                                       reinterpret_cast<char*>(file.data() + pixels)));
}

TMetafile TveCanvas::Close() {
    TMetafile metafile(writer_.finish(), width_, height_);
    // A fresh writer starts the next metafile, and clearing the flags makes the next draw write
    // the alignment record and recreate pen, brush and font in it.
    writer_ = EmfWriter(width_, height_);
    drawn_ = penSelected_ = brushSelected_ = fontSelected_ = false;
    return metafile;
}

}  // namespace slidemint
