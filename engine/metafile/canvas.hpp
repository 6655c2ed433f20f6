// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/drawing_tools.hpp"
#include "engine/geometry.hpp"
#include "engine/graphic.hpp"
#include "engine/metafile/emf_writer.hpp"
#include "platform/imaging/bitmap.hpp"

namespace slidemint {

class SystemFonts;
class SystemEnvironment;

// A drawing surface the size of a page: ordinary drawing calls with the
// current Pen, Brush and Font become records of an enhanced metafile in
// memory, which the page plays into its items when it is closed.
// Coordinates are pixels of the page's metafile.
class TveCanvas {
public:
    TveCanvas(int width, int height);

    TPen Pen;
    TBrush Brush;
    TFont Font;
    // Measures the per-character advances of text; without it the text
    // records carry no advances.
    SystemFonts* Fonts = nullptr;
    // The code page of Font.Name and the screen resolution Font.Size is
    // measured at; without it, the process's default environment.
    const SystemEnvironment* Environment = nullptr;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Whether anything was drawn since the canvas was opened.
    bool Empty() const { return !drawn_; }

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Ellipse(int x1, int y1, int x2, int y2);
    void Polygon(const std::vector<TvePoint>& points);
    void Polyline(const std::vector<TvePoint>& points);
    // Text with its top-left corner at (x, y), in Font, on Brush (a clear
    // brush leaves the ground).
    void TextOut(int x, int y, const std::u16string& text);
    // The bitmap at its own size, or stretched over a rectangle.
    void Draw(int x, int y, const Bitmap& bitmap);
    void StretchDraw(const TveRect& rect, const Bitmap& bitmap);

    // The finished metafile; the canvas starts again empty, same size.
    TMetafile Close();

private:
    const SystemEnvironment& environment() const;
    void begin();
    void selectPen();
    void selectBrush();
    void selectFont();

    int width_;
    int height_;
    EmfWriter writer_;
    bool drawn_ = false;
    bool penSelected_ = false, brushSelected_ = false, fontSelected_ = false;
    TPen selectedPen_;
    TBrush selectedBrush_;
    TFont selectedFont_;
};

}  // namespace slidemint
