// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/graphics/paint_texts.hpp"

#include <algorithm>

#include "pdf/content/content_operators.hpp"
#include "pdf/graphics/pattern_texts.hpp"
#include "pdf/graphics/pattern_writer.hpp"
#include "pdf/writer_services.hpp"

namespace slidemint {

std::string TvePDFPaintTexts::PenText(const TPen& pen) const {
    // A negative width is no line width in PDF: drawn as the thinnest line.
    const double width = std::max(pen.Width, 0) * writer_.PointsPerPixel();
    // The pieces come in the order dash, width, stroke colour. For example, pen width 2 with
    // PointsPerPixel 0.75 gives a line width of 1.5. For psClear and psInsideFrame the dash part
    // is empty, so the previous dash setting stays in force.
    return DashText(pen.Style) + LineWidthText(width) + " " + StrokeColorText(ColorText(pen.Color)) + " ";
}

std::string TvePDFPaintTexts::FillPrefix(const TBrush* brush) const {
    if (!Fills(brush)) return {};
    if (brush->Style == bsSolid) return FillColorText(ColorText(brush->Color)) + " ";
    // GetHatchPattern registers the pattern on its first use, so building this text has the side
    // effect of adding a resource. The colour goes with the pattern name because the hatch
    // patterns carry no colour of their own.
    return PatternFillText(ColorText(brush->Color), patterns_.GetHatchPattern(brush->Style)) + " " +
           PathPaintText(PathPaint::EndPath) + " ";
}

std::string TvePDFPaintTexts::FillText(const TBrush* brush, std::string_view path) const {
    // This check is needed even though FillPrefix returns empty: without it a non-filling brush
    // would still write the path followed by "f".
    if (!Fills(brush)) return {};
    return FillPrefix(brush) + std::string(path) + " " + PathPaintText(PathPaint::Fill) + " ";
}

std::string TvePDFPaintTexts::ColorText(TColor color) const { return writer_.ColorToRGBText(color); }

}  // namespace slidemint
