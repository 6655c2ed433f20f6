// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "engine/drawing_tools.hpp"

namespace slidemint {

class TvePDFPatternWriter;
class TvePDFWriterServices;

// The pen and brush parts of a shape's text: the pen's dash, width and
// stroke colour, and the brush's fill colour or hatch pattern.
class TvePDFPaintTexts {
public:
    TvePDFPaintTexts(TvePDFWriterServices& writer, TvePDFPatternWriter& patterns)
        : writer_(writer), patterns_(patterns) {}

    // Dash text + width in points + " w " + colour + " RG ".
    std::string PenText(const TPen& pen) const;

    // What a brush sets before its path: "r g b rg " for a solid brush,
    // "/CSP cs r g b /name scn n " for a hatch (registering the pattern);
    // empty for a clear or absent brush.
    std::string FillPrefix(const TBrush* brush) const;

    // The brush's fill of path text P: FillPrefix + P + " f "; empty when
    // the brush fills nothing.
    std::string FillText(const TBrush* brush, std::string_view path) const;

    // " r g b"-style colour texts of the writer.
    std::string ColorText(TColor color) const;

    // A pen that strokes at all: any style but psClear.
    static bool Strokes(const TPen& pen) { return pen.Style != psClear; }
    // A pen that strokes with a width: used where a zero width hides the
    // outline.
    static bool StrokesWithWidth(const TPen& pen) { return pen.Width > 0 && Strokes(pen); }
    // A brush that fills (solid or hatch).
    static bool Fills(const TBrush* brush) { return brush && brush->Style != bsClear; }

private:
    TvePDFWriterServices& writer_;
    TvePDFPatternWriter& patterns_;
};

}  // namespace slidemint
