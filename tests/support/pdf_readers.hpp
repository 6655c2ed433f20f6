// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Two more readers of written PDFs: MuPDF (mutool) and pdf.js (node with
// npm pdfjs-dist, installed into the build folder by tests/CMakeLists.txt;
// a test links slidemint_pdfjs_reader for it). Each answers whether the file
// opened with the password and what text it shows.

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/pdf_tools.hpp"

namespace slidemint::pdf_readers {

using pdf_tools::CommandResult;
using pdf_tools::RunTool;

struct ReaderResult {
    bool opened = false;
    std::string text;  // what the reader showed (its whole output)
};

// ---- MuPDF -----------------------------------------------------------------

// The text of every page as mutool draws it, the password given as typed
// (mutool turns it into the encryption's own encoding).
inline ReaderResult MutoolText(const std::filesystem::path& file, const std::string& password) {
    const CommandResult result = RunTool("mutool", {"draw", "-q", "-F", "txt", "-o", "-", "-p", password, file.string()});
    const bool refused = result.output.find("cannot authenticate password") != std::string::npos;
    return {result.exitCode == 0 && !refused, result.output};
}

// ---- pdf.js --------------------------------------------------------------------

#if defined(SLIDEMINT_PDFJS_MODULE) && defined(SLIDEMINT_PDFJS_SCRIPT)
inline bool PdfJsAvailable() {
    return pdf_tools::ToolAvailable("node") && std::filesystem::exists(SLIDEMINT_PDFJS_MODULE);
}

#define SLIDEMINT_SKIP_UNLESS_PDFJS()                                                          \
    do {                                                                                       \
        if (!::slidemint::pdf_readers::PdfJsAvailable())                                       \
            GTEST_SKIP() << "pdf.js is not installed (node, and npm pdfjs-dist in the build)"; \
    } while (0)

enum class PdfJsPassword { None, Typed, Bytes };

inline std::string HexOf(const std::string& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

// pdf.js opens the file with the password typed (a text, as its password
// box hands it over) or as raw bytes, and lists the pages' text, outline
// titles and note contents ("text: ", "outline: ", "note: " lines).
inline ReaderResult PdfJsRead(const std::filesystem::path& file, PdfJsPassword mode, const std::string& password) {
    const char* modeWord = mode == PdfJsPassword::Typed ? "typed" : mode == PdfJsPassword::Bytes ? "bytes" : "none";
    const std::string given = mode == PdfJsPassword::Bytes ? HexOf(password) : mode == PdfJsPassword::None ? "-" : password;
    const CommandResult result =
        RunTool("node", {SLIDEMINT_PDFJS_SCRIPT, SLIDEMINT_PDFJS_MODULE, file.string(), modeWord, given});
    return {result.exitCode == 0 && result.output.rfind("ok\n", 0) == 0, result.output};
}
#endif

}  // namespace slidemint::pdf_readers
