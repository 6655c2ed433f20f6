// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/fonts/freetype_system_fonts.hpp"

#include "platform/fonts/code_points.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/fonts/code_page_ranges.hpp"
#include "platform/fonts/font_error.hpp"
#include "platform/fonts/font_face_lookup.hpp"

namespace slidemint {

namespace {

// tolower works on single bytes, so only ASCII letters fold. The lowercased family makes requests
// that differ only in case share one cache entry.
std::string Lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The sign of the pixel height is ignored, and 0 becomes 1, so the scale is never zero.
int PixelHeight(const FontRequest& font) { return std::max(1, std::abs(font.pixelHeight)); }

// Font units to whole pixels at the request's em height.
int ToPixels(int units, const FontRequest& font, const FontFaceMetrics& metrics) {
    // For example, an advance of 1139 units in a 2048-unit em at 16 pixels gives 1139 * 16 / 2048
    // = 8.9, which rounds to 9.
    return static_cast<int>(std::lround(static_cast<double>(units) * PixelHeight(font) / metrics.unitsPerEm));
}

}  // namespace

FreeTypeSystemFonts::FreeTypeSystemFonts() {
    if (FT_Init_FreeType(&library_) != 0) throw EFontUnavailable("", "FreeType cannot be initialised");
}

// Every face must be closed before the FreeType library is freed. Clearing both maps first drops
// the last references to them.
FreeTypeSystemFonts::~FreeTypeSystemFonts() {
    faces_.clear();
    openFaces_.clear();
    FT_Done_FreeType(library_);
}

// There are two levels of cache. A request key leads to a face, and a found file and index lead to
// one shared open face, so differently named requests that resolve to the same face open it only
// once.
FontFace& FreeTypeSystemFonts::faceFor(const FontRequest& font) {
    FaceKey key{Lowercase(font.family), font.bold, font.italic, font.characterSet, font.pitch};
    if (const auto known = faces_.find(key); known != faces_.end()) return *known->second;
    // If the lookup throws, nothing is cached and a later call tries again.
    FontFaceLocation location = lookup_.find(font);
    auto& open = openFaces_[{location.file, location.index}];
    if (!open) open = std::make_shared<FontFace>(library_, std::move(location));
    faces_.emplace(std::move(key), open);
    return *open;
}

std::string FreeTypeSystemFonts::resolvedFamily(const FontRequest& font) {
    std::lock_guard lock(mutex_);
    return faceFor(font).location().family;
}

TextExtent FreeTypeSystemFonts::measureText(const std::u16string& text, const FontRequest& font) {
    std::lock_guard lock(mutex_);
    FontFace& face = faceFor(font);
    const FontFaceMetrics& metrics = face.metrics();
    TextExtent extent;
    extent.height = ToPixels(metrics.ascent, font, metrics) + ToPixels(metrics.descent, font, metrics);
    // Empty text still reports the full line height, with a width of 1.
    if (text.empty()) {
        extent.width = 1;
        return extent;
    }
    // NextCodePoint moves i past a surrogate pair in one step. Each advance is rounded on its own,
    // so two advances of 8.4 pixels sum to 16, not 17.
    for (std::size_t i = 0; i < text.size();)
        extent.width += ToPixels(face.advance(NextCodePoint(text, i)), font, metrics);
    return extent;
}

FontTextMetrics FreeTypeSystemFonts::textMetrics(const FontRequest& font) {
    std::lock_guard lock(mutex_);
    const FontFaceMetrics& m = faceFor(font).metrics();
    FontTextMetrics metrics;
    metrics.ascent = ToPixels(m.ascent, font, m);
    metrics.descent = ToPixels(m.descent, font, m);
    metrics.averageWidth = ToPixels(m.averageWidth, font, m);
    metrics.maximumWidth = ToPixels(m.maximumWidth, font, m);
    // A bold request served by a lighter face is emboldened, and reported so.
    metrics.weight = font.bold ? std::max(m.weight, 700) : m.weight;
    metrics.variablePitch = !m.fixedPitch;
    metrics.family = m.family;
    metrics.trueType = m.trueType;
    metrics.italic = font.italic || m.italic;
    return metrics;
}

FontOutlineMetrics FreeTypeSystemFonts::outlineMetrics(const FontRequest& font) {
    std::lock_guard lock(mutex_);
    const FontFaceMetrics& m = faceFor(font).metrics();
    FontOutlineMetrics metrics;
    // The angle is in tenths of a degree, so -12.5 degrees gives -125.
    metrics.italicAngleTenths = static_cast<int>(std::lround(m.italicAngle * 10));
    metrics.strikeoutSize = ToPixels(m.strikeoutSize, font, m);
    metrics.strikeoutPosition = ToPixels(m.strikeoutPosition, font, m);
    metrics.underlineSize = ToPixels(m.underlineSize, font, m);
    metrics.underlinePosition = ToPixels(m.underlinePosition, font, m);
    return metrics;
}

std::vector<std::uint8_t> FreeTypeSystemFonts::characterSets(const FontRequest& font) {
    std::lock_guard lock(mutex_);
    FontFace& face = faceFor(font);
    // When the face has no code page bits, each known character set is tested by whether the face
    // maps its sample character.
    if (face.metrics().codePageRange1 != 0) return CharacterSetsOfCodePageRange(face.metrics().codePageRange1);
    std::vector<std::uint8_t> sets;
    for (const std::uint8_t set : KnownCharacterSets())
        if (face.hasCharacter(SampleCharacterOfCharacterSet(set))) sets.push_back(set);
    return sets;
}

bool FreeTypeSystemFonts::hasCharacter(const FontRequest& font, char32_t character) {
    std::lock_guard lock(mutex_);
    return faceFor(font).hasCharacter(character);
}

std::vector<std::uint8_t> FreeTypeSystemFonts::fontProgram(const FontRequest& font) {
    std::lock_guard lock(mutex_);
    FontFace& face = faceFor(font);
    // The program cache is keyed by file and index, like the open faces. An empty program looks
    // the same as an entry not yet filled, so a non-TrueType face is asked again on each call.
    auto& program = programs_[{face.location().file, face.location().index}];
    if (program.empty()) program = face.program();
    return program;
}

std::string FreeTypeSystemFonts::fontProgramSource(const FontRequest& font) {
    std::lock_guard lock(mutex_);
    const FontFace& face = faceFor(font);
    return face.location().file + "#" + std::to_string(face.location().index);
}

std::shared_ptr<SystemFonts> defaultSystemFonts() {
    // A function-local static is built once, on the first call, even with several threads. Every
    // caller then shares that instance for the life of the process.
    static const std::shared_ptr<SystemFonts> fonts = std::make_shared<FreeTypeSystemFonts>();
    return fonts;
}

}  // namespace slidemint
