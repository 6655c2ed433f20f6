// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/text/text_object_texts.hpp"

#include <charconv>
#include <cmath>

#include "pdf/pdf_format.hpp"

namespace slidemint {
namespace {

std::string Pair(TvePoint point) { return FormatReal(point.X) + " " + FormatReal(point.Y); }

}  // namespace

std::string TextBackgroundText(const TveTextBox& box, bool clear, std::string_view rgb, std::string_view pattern) {
    if (clear) return {};
    const std::string path = Pair(box.BottomLeft) + " m " + Pair(box.BottomRight) + " l " + Pair(box.TopRight) +
                             " l " + Pair(box.TopLeft) + " l ";
    std::string paint = pattern.empty() ? std::string(rgb) + " rg "
                                        : "/CSP cs " + std::string(rgb) + " /" + std::string(pattern) + " scn n ";
    return "\r\nq\r\n" + paint + path + " f\r\nQ";
}

std::string TextEffectsText(const TveTextEffects& effects, double fontSize) {
    std::string text = effects.TextRenderMode == trmStroke       ? "1 Tr"
                       : effects.TextRenderMode == trmFillStroke ? "2 Tr"
                                                                 : "0 Tr";
    if (effects.TextRise == trSuperscript) text += " " + FormatReal(fontSize / 2) + " Ts";
    else if (effects.TextRise == trSubscript) text += " " + FormatReal(-fontSize / 2) + " Ts";
    return text;
}

std::string AdvanceNumberText(double value) {
    if (value == 0 || !std::isfinite(value)) return "0";
    char digits[40];
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 15);
    std::string text(digits, result.ptr);
    // Exponent forms are not PDF numbers: spell very small or large values out.
    if (text.find('e') != std::string::npos) {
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
        const std::size_t length = escaped[at] == '\\' && at + 1 < escaped.size() ? 2 : 1;
        group.append(escaped.substr(at, length));
        at += length;
        const double number = character < numbers.size() ? numbers[character] : 0;
        if (number != 0 || at >= escaped.size()) {
            groups += "(" + group + ")" + AdvanceNumberText(number);
            group.clear();
        }
    }
    return groups;
}

std::string TextDecorationText(std::string_view rgb, double thickness, TvePoint from, TvePoint to) {
    return "\r\nq\r\n" + std::string(rgb) + " RG " + FormatReal(thickness) + " w " + Pair(from) + " m " + Pair(to) +
           " l S\r\nQ";
}

}  // namespace slidemint
