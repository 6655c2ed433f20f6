// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/text/text_object_texts.hpp"

#include <charconv>
#include <cmath>

#include "pdf/content/content_operators.hpp"
#include "pdf/pdf_format.hpp"

namespace slidemint {
namespace {

std::string Pair(TvePoint point) { return FormatReal(point.X) + " " + FormatReal(point.Y); }

}  // namespace

std::string TextBackgroundText(const TveTextBox& box, bool clear, std::string_view rgb, std::string_view pattern) {
    // A clear brush paints no background at all, so nothing is emitted.
    if (clear) return {};
    const std::string path = MoveToText(Pair(box.BottomLeft)) + " " + LineToText(Pair(box.BottomRight)) + " " +
                             LineToText(Pair(box.TopRight)) + " " + LineToText(Pair(box.TopLeft)) + " ";
    // With a hatch, the pattern colour is set and an end-path operator follows, before the box
    // path that is later filled.
    std::string paint = pattern.empty()
                            ? FillColorText(rgb) + " "
                            : PatternFillText(rgb, pattern) + " " + PathPaintText(PathPaint::EndPath) + " ";
    const std::string lineEnd(kCrLf);
    // The fill sits between save and restore, so its colour and pattern settings do not leak into
    // the text that follows.
    return lineEnd + SaveStateText() + lineEnd + paint + path + " " + PathPaintText(PathPaint::Fill) + lineEnd +
           RestoreStateText();
}

std::string TextEffectsText(const TveTextEffects& effects, double fontSize) {
    // Stroke maps to 1 and fill-and-stroke to 2. Every other render mode gives 0, plain fill.
    std::string text = TextRenderModeText(effects.TextRenderMode == trmStroke       ? 1
                                          : effects.TextRenderMode == trmFillStroke ? 2
                                                                                    : 0);
    // The rise is half the font size: up for superscript, down for subscript.
    if (effects.TextRise == trSuperscript) text += " " + TextRiseText(fontSize / 2);
    else if (effects.TextRise == trSubscript) text += " " + TextRiseText(-fontSize / 2);
    return text;
}

std::string AdvanceNumberText(double value) {
    // Zero and non-finite values are written as "0", since infinities and NaN have no PDF number
    // form.
    if (value == 0 || !std::isfinite(value)) return "0";
    char digits[40];
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 15);
    std::string text(digits, result.ptr);
    // Exponent forms are not PDF numbers: spell very small or large values out.
    if (text.find('e') != std::string::npos) {
        // A value that falls back to six fixed decimals loses its small digits: 1e-7 is "1e-07" in
        // general form and becomes "0.000000".
        const auto fixed = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 6);
        text.assign(digits, fixed.ptr);
    }
    return text;
}

std::string TextAdvanceGroups(std::string_view escaped, const std::vector<double>& numbers) {
    std::string groups;
    std::string group;
    std::size_t character = 0;
    for (std::size_t at = 0; at < escaped.size(); ++character) {
        // A backslash and the byte after it form one character, so "\(" counts once against
        // numbers.
        const std::size_t length = escaped[at] == '\\' && at + 1 < escaped.size() ? 2 : 1;
        group.append(escaped.substr(at, length));
        at += length;
        const double number = character < numbers.size() ? numbers[character] : 0;
        // For example, the escaped text "ab\(c" with numbers [0, -120] gives "(ab)-120(\(c)0".
        // Characters beyond numbers count as 0, and the last group always closes.
        if (number != 0 || at >= escaped.size()) {
            groups += "(" + group + ")" + AdvanceNumberText(number);
            group.clear();
        }
    }
    return groups;
}

std::string TextDecorationText(std::string_view rgb, double thickness, TvePoint from, TvePoint to) {
    const std::string lineEnd(kCrLf);
    return lineEnd + SaveStateText() + lineEnd + StrokeColorText(rgb) + " " + LineWidthText(thickness) + " " +
           MoveToText(Pair(from)) + " " + LineToText(Pair(to)) + " " + PathPaintText(PathPaint::Stroke) + lineEnd +
           RestoreStateText();
}

}  // namespace slidemint
