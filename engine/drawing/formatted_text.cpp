// SPDX-License-Identifier: GPL-2.0-or-later
// FormattedTextOut: text with simple style tags.

#include <array>
#include <cmath>

#include "engine/custom_document_engine.hpp"

namespace slidemint {
namespace {

struct StyleTag {
    const char16_t* text;
    TFontStyle style;
    bool on;
};

constexpr std::array<StyleTag, 8> styleTags{{
    {u"<b>", fsBold, true}, {u"<i>", fsItalic, true}, {u"<u>", fsUnderline, true}, {u"<s>", fsStrikeOut, true},
    {u"</b>", fsBold, false}, {u"</i>", fsItalic, false}, {u"</u>", fsUnderline, false},
    {u"</s>", fsStrikeOut, false},
}};

// Lowercases ASCII only, so tags match without regard to case, e.g. "<B>" matches "<b>". Other
// characters are returned unchanged.
char16_t lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

// `tag` includes its angle brackets and must match an entry's full length. For example "</I>"
// returns the closing italic entry, and anything else returns nullptr.
const StyleTag* findTag(const std::u16string& tag) {
    for (const StyleTag& candidate : styleTags) {
        const std::u16string_view name(candidate.text);
        if (name.size() != tag.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < tag.size() && same; ++i) same = lower(tag[i]) == name[i];
        if (same) return &candidate;
    }
    return nullptr;
}

}  // namespace

// The runs are placed in engine units directly (the position is converted
// once), so the input resolution applies exactly once.
void TveCustomDocumentEngine::FormattedTextOut(double x, double y, const std::u16string& text) {
    if (!AcceptsItem(irText)) return;
    TvePoint position = areaPoint(x, y);
    const TextMeasurer measurer = Measurer();
    // Tracks styles switched on by a tag and not yet switched off, so that only these are removed
    // from font_ once the text is done.
    TFontStyles switchedOn;
    std::u16string run;
    // Records the pending run at the current position in the current style. It then moves the
    // position right by the run's measured width, so the next run starts where this one ends.
    auto flush = [&] {
        if (run.empty()) return;
        recordText(position.X, position.Y, run, nullptr);
        position.X += measurer.width(run, font_);
        run.clear();
    };
    for (std::size_t i = 0; i < text.size();) {
        const char16_t c = text[i];
        // A slash escapes the next character: "//" gives one slash and "/<" a literal '<'. Before
        // any other character the slash is dropped, so "/x" gives "x".
        if (c == u'/') {
            const char16_t next = i + 1 < text.size() ? text[i + 1] : u'\0';
            if (next == u'/' || next == u'<') run += next;
            i += next == u'/' || next == u'<' ? 2 : 1;
            continue;
        }
        if (c == u'<') {
            // A tag ends at the first '>' unless a space comes first. In that case, or when '<' is
            // never closed, the '<' falls through and is kept as plain text.
            const std::size_t end = text.find_first_of(u"> ", i + 1);
            if (end != std::u16string::npos && text[end] == u'>') {
                const std::u16string tagText = text.substr(i, end - i + 1);
                i = end + 1;
                if (const StyleTag* tag = findTag(tagText)) {
                    flush();
                    font_.Style.set(tag->style, tag->on);
                    switchedOn.set(tag->style, tag->on);
                } else {
                    // Well-formed but unknown tags, e.g. "<em>", are output verbatim as text.
                    run += tagText;
                }
                continue;
            }
        }
        run += c;
        ++i;
    }
    flush();
    // Any style left open at the end is removed, so it does not carry into later text output.
    for (TFontStyle style : {fsBold, fsItalic, fsUnderline, fsStrikeOut})
        if (switchedOn.contains(style)) font_.Style.exclude(style);
}

}  // namespace slidemint
