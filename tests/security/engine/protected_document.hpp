// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// A small protected document for the reader checks: one page of text, a
// note on it and an outline entry, written by the PDF engine into a folder
// of its own that goes away with the object.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "pdf/pdf_engine.hpp"
#include "platform/system_environment.hpp"

namespace slidemint::testing {

// While an instance exists, it pins the same clock, time zone and resolution as the engine tests,
// so writes repeat byte for byte. Copying is deleted, so only one object removes a given folder.
class ProtectedDocument {
public:
    // These are UTF-16 forms of the strings that the tests search for, since the engine takes
    // char16_t text.
    static constexpr const char16_t* kSlideText = u"Quarterly margins rose sharply";
    static constexpr const char16_t* kNote = u"Mention the pilot customers first";
    static constexpr const char16_t* kOutline = u"Margins overview";

    ProtectedDocument() {
        SystemEnvironment& environment = SystemEnvironment::current();
        environment.setFixedNow({2024, 3, 9, 7, 5, 4, 0});
        environment.setTimeZoneBiasMinutes(-60);
        environment.setScreenPPI(96);
        // The counter gives each instance in a process its own folder, even when two instances
        // share a process id.
        static int serial = 0;
        folder_ = std::filesystem::temp_directory_path() /
                  ("slidemint-protected-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
        std::filesystem::create_directories(folder_);
    }
    ~ProtectedDocument() {
        SystemEnvironment::current().resetToSystem();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    ProtectedDocument(const ProtectedDocument&) = delete;
    ProtectedDocument& operator=(const ProtectedDocument&) = delete;

    // Writes the document with these settings (Enabled is set here) and
    // returns its path.
    std::filesystem::path Write(TvePDFEncryptionSettings settings, const std::string& name = "deck") {
        // Enabled is forced on, so callers fill in only the level, the passwords and the rights.
        settings.Enabled = true;
        TvePDFEngine engine;
        engine.Preferences().SetShowSetupDialog(false);
        engine.Preferences().SetOpenAfterCreate(false);
        engine.Preferences().EmbedTrueTypeFonts = TveTTFontEmbedding::etfSubset;
        engine.SetFileName((folder_ / name).string());
        engine.SetMeasurementUnit(muPixels);
        // The input resolution matches the pinned screen resolution of 96, so pixel coordinates
        // map the same way on each run.
        engine.InputXRes = 96;
        engine.InputYRes = 96;
        // A 640 by 480 pixel page holds the text at (40, 60) and the note rectangle near its lower
        // right corner.
        engine.Page().SetPaperSize(TvePaperSize::Custom);
        engine.Page().SetWidth(640);
        engine.Page().SetHeight(480);
        engine.Encryption().Assign(settings);
        engine.BeginDoc();
        TFont font;
        font.Name = "Liberation Sans";
        font.Size = 24;
        font.Charset = ANSI_CHARSET;
        engine.SetFont(font);
        engine.TextOut(40, 60, kSlideText);
        auto note = std::make_unique<TvePDFTextAnnot>();
        note->Rect = {580, 420, 610, 450};
        note->Contents = kNote;
        engine.AddAnnotation(std::move(note));
        engine.AddOutlineEntry(kOutline, -1, 1, 0);
        engine.EndDoc();
        // The engine appends ".pdf" to the name passed to SetFileName; the returned path has to
        // agree with it.
        return folder_ / (name + ".pdf");
    }

    // Reads the file as binary. A file that cannot be opened yields an empty string.
    static std::string Bytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

}  // namespace slidemint::testing
