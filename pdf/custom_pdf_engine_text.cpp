// SPDX-License-Identifier: GPL-2.0-or-later
// The text hooks of the PDF writer: one line of a text item through the
// text writer, and the reordering of right-to-left lines with the user's
// number formats.
#include <strings.h>

#include <algorithm>

#include "engine/drawing/text_measurer.hpp"
#include "pdf/custom_pdf_engine.hpp"
#include "pdf/pdf_format.hpp"
#include "pdf/text/bidi_reorder.hpp"
#include "platform/code_page.hpp"
#include "platform/system_environment.hpp"

namespace slidemint {
namespace {

// A one-character separator of the locale, or 0 (none, or longer).
char16_t SingleCharacter(const std::u16string& text) { return text.size() == 1 ? text[0] : 0; }

TveNumberSeparators SeparatorsOf(const NumberFormats& formats) {
    const CodePage utf8("UTF-8");
    TveNumberSeparators separators;
    separators.Thousands = SingleCharacter(utf8.toUtf16(formats.thousandSeparator));
    separators.Decimal = SingleCharacter(utf8.toUtf16(formats.decimalSeparator));
    separators.Time = SingleCharacter(utf8.toUtf16(formats.timeSeparator));
    separators.Currency = utf8.toUtf16(formats.currencyString);
    return separators;
}

bool IsPlainAscii(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

}  // namespace

void TveCustomPDFEngine::RenderText(const TveTextItem& item) {
    if (!ItemsToRender.contains(irText) || item.Lines.empty()) return;
    std::u16string line = item.Lines.front();
    if (BiDi) line = ReorderBiDiText(line);
    line = ExpandVariables(line, true);

    TveTextItem shown = item;
    SystemFonts& fonts = *SystemFontsInUse();
    const std::string installed = fonts.resolvedFamily(ScreenFontRequest(item.Font, screenPPI_));
    if (strcasecmp(installed.c_str(), item.Font.Name.c_str()) == 0) shown.Font.Name = installed;
    // A face name the system code page cannot spell is named in the file
    // after the face that serves it, when that name can be spelled.
    if (!item.Font.UnicodeName.empty() && IsPlainAscii(installed)) {
        shown.Font.Name = installed;
        shown.Font.UnicodeName.clear();
    }
    const int index = FindFont(shown.Font);

    const TvePDFTextSettings settings{screenPPI_, InputResX(), InputResY(), Preferences().ActiveHyperLinks};
    const std::vector<int> annotations =
        text_.RenderText({shown, std::move(line), Fonts()[static_cast<std::size_t>(index)], index}, fonts, settings);
    for (const int number : annotations) WriterState().pageAnnotRefs += " " + ObjectRef(number);
}

std::u16string TveCustomPDFEngine::ReorderBiDiText(const std::u16string& text) {
    return ReorderBiDiLine(text, SeparatorsOf(Environment().numberFormats()));
}

}  // namespace slidemint
