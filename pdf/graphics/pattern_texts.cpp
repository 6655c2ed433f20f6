// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/graphics/pattern_texts.hpp"

#include "pdf/content/content_operators.hpp"
#include "pdf/pdf_format.hpp"

namespace slidemint {

// The dash arrays are fixed lengths in user space and are not scaled by the pen's width.
std::string DashText(TPenStyle style) {
    switch (style) {
    // The empty array turns dashing off, so a dash set by an earlier pen does not carry over to a
    // solid one.
    case psSolid: return DashPatternText({}, 0) + " ";
    case psDash: return DashPatternText({16, 8}, 0) + " ";
    case psDot: return DashPatternText({3, 4}, 0) + " ";
    case psDashDot: return DashPatternText({8, 4, 2, 4}, 0) + " ";
    case psDashDotDot: return DashPatternText({8, 4, 2, 4, 2, 8}, 0) + " ";
    case psClear:
    case psInsideFrame: break;
    }
    return "";
}

std::string HatchPatternName(TBrushStyle style) {
    switch (style) {
    case bsHorizontal: return "PH";
    case bsVertical: return "PV";
    case bsFDiagonal: return "PFD";
    case bsBDiagonal: return "PBD";
    case bsCross: return "PC";
    case bsDiagCross: return "PDC";
    case bsSolid:
    case bsClear: break;
    }
    return "";
}

// The cell coordinates here match the BBox and the steps of HatchPatternDictionary; changing one
// without the other would misalign the tiles.
std::string HatchPatternStream(const std::string& name) {
    // Round caps and joins, thin lines across the 5 by 5 cell.
    const std::string prefix = LineCapText(2) + " " + LineJoinText(2) + " " + LineWidthText("0.3") + " ";
    auto segment = [](std::string_view from, std::string_view to) {
        return MoveToText(from) + " " + LineToText(to) + " ";
    };
    const std::string stroke = PathPaintText(PathPaint::Stroke);
    // These are the midpoints of the cell's four edges.
    const std::string left = "0 2.5", right = "5 2.5", bottom = "2.5 0", top = "2.5 5";
    if (name == "PH") return prefix + segment(left, right) + stroke;
    if (name == "PV") return prefix + segment(bottom, top) + stroke;
    // Each segment runs at slope -1 and continues the matching segment of the neighbouring cell.
    // For example, (0,2.5)-(2.5,0) continues the left cell's (2.5,5)-(5,2.5), so the tiles join
    // into unbroken diagonals.
    if (name == "PFD") return prefix + segment(left, bottom) + segment(right, top) + stroke;
    if (name == "PBD") return prefix + segment(left, top) + segment(bottom, right) + stroke;
    if (name == "PC") return prefix + segment(left, right) + segment(bottom, top) + stroke;
    // The diagonal cross is a closed diamond through the four midpoints, which tiles into two
    // crossing sets of diagonals.
    if (name == "PDC")
        return prefix + MoveToText(bottom) + " " + LineToText(right) + " " + LineToText(top) + " " +
               LineToText(left) + " " + PathPaintText(PathPaint::CloseStroke);
    return "";
}

TvePDFDictionary HatchPatternDictionary() {
    TvePDFDictionary dictionary;
    dictionary.Add("Type", " /Pattern").LineBreak();
    dictionary.Add("Resources", " << /ProcSet [/PDF ] >>").LineBreak();
    dictionary.Add("PatternType", " 1").LineBreak();
    // PaintType 2 is an uncoloured pattern: the colour comes from the fill that uses it, which is
    // why FillPrefix writes a colour with the pattern name.
    dictionary.Add("PaintType", " 2").LineBreak();
    dictionary.Add("TilingType", " 1").LineBreak();
    dictionary.Add("BBox", " [0 0 5 5]").LineBreak();
    dictionary.Add("XStep", " 5").LineBreak();
    dictionary.Add("YStep", " 5").LineBreak();
    return dictionary;
}

void AddPatternLength(TvePDFDictionary& dictionary, bool compressed, const std::string& length) {
    if (!compressed) {
        dictionary.Add("Length", " " + length);
        return;
    }
    // With compression, the length is given by the referenced object's text rather than a literal
    // byte count, and the dictionary framing changes so that it closes on that line.
    dictionary.Add("Length", "").LineBreak().AddEntries(length).Add("Filter", "/FlateDecode");
    dictionary.SetFraming(TveDictionaryFraming::OpeningLine);
}

// When compressed, the length text is a reference to lengthObject and byteCount is unused;
// otherwise it is the byte count itself.
std::string PatternLengthEntries(bool compressed, int lengthObject, std::size_t byteCount) {
    return PatternLengthText(compressed, compressed ? ObjectRef(lengthObject)
                                                    : IntToStr(static_cast<long long>(byteCount)));
}

std::string PatternLengthText(bool compressed, const std::string& length) {
    TvePDFDictionary dictionary;
    AddPatternLength(dictionary, compressed, length);
    return dictionary.Body();
}

}  // namespace slidemint
