// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <tuple>

#include "platform/fonts/font_face.hpp"
#include "platform/fonts/system_fonts.hpp"

struct FT_LibraryRec_;

namespace slidemint {

// The font layer on fontconfig (which face) and FreeType (what it holds).
// Faces are opened once per family, style, pitch and character set and kept
// with their advances for the object's life; all calls are serialised, so
// one instance may serve several threads.
class FreeTypeSystemFonts : public SystemFonts {
public:
    FreeTypeSystemFonts();
    ~FreeTypeSystemFonts() override;
    FreeTypeSystemFonts(const FreeTypeSystemFonts&) = delete;
    FreeTypeSystemFonts& operator=(const FreeTypeSystemFonts&) = delete;

    std::string resolvedFamily(const FontRequest& font) override;
    TextExtent measureText(const std::u16string& text, const FontRequest& font) override;
    FontTextMetrics textMetrics(const FontRequest& font) override;
    FontOutlineMetrics outlineMetrics(const FontRequest& font) override;
    std::vector<std::uint8_t> characterSets(const FontRequest& font) override;
    bool hasCharacter(const FontRequest& font, char32_t character) override;
    std::vector<std::uint8_t> fontProgram(const FontRequest& font) override;
    // The face's file and, after "#", its index in it.
    std::string fontProgramSource(const FontRequest& font) override;

private:
    // Everything of a request but its size chooses the face.
    using FaceKey = std::tuple<std::string, bool, bool, std::uint8_t, FontPitchRequest>;

    FontFace& faceFor(const FontRequest& font);  // caller holds mutex_

    std::mutex mutex_;
    FontFaceLookup lookup_;
    FT_LibraryRec_* library_ = nullptr;
    std::map<FaceKey, std::shared_ptr<FontFace>> faces_;          // by request
    std::map<std::pair<std::string, int>, std::shared_ptr<FontFace>> openFaces_;  // by file and index
    std::map<std::pair<std::string, int>, std::vector<std::uint8_t>> programs_;
};

}  // namespace slidemint
