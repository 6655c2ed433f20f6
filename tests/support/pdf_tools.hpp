// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Checks of written PDF files with tools this project did not write: qpdf
// (structure, passwords, the objects as text or JSON), pdfinfo (what a viewer
// sees), pdftoppm (rendered pages), pdffonts and pdftotext. Every tool runs in
// the C locale. Tests call SLIDEMINT_SKIP_UNLESS_TOOL(tool) first; it skips
// with a clear message when the tool is not installed.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/command_runner.hpp"

namespace slidemint::pdf_tools {

using test_support::CommandResult;
using test_support::RunCommand;
using test_support::ShellQuote;

inline bool ToolAvailable(const std::string& tool) {
    return RunCommand("command -v " + ShellQuote(tool) + " >/dev/null").exitCode == 0;
}

#define SLIDEMINT_SKIP_UNLESS_TOOL(tool)                                              \
    do {                                                                              \
        if (!::slidemint::pdf_tools::ToolAvailable(tool))                             \
            GTEST_SKIP() << tool << " is not installed; install it to check PDFs";    \
    } while (0)

// One tool with its arguments, each handed over as one word.
inline CommandResult RunTool(const std::string& tool, const std::vector<std::string>& arguments) {
    std::string command = "LC_ALL=C " + tool;
    for (const std::string& argument : arguments) command += " " + ShellQuote(argument);
    return RunCommand(command);
}

// ---- qpdf ----------------------------------------------------------------

inline CommandResult Qpdf(const std::vector<std::string>& arguments) { return RunTool("qpdf", arguments); }

// qpdf's arguments with "--password=..." first when a password is given.
inline std::vector<std::string> WithQpdfPassword(const std::string& password, std::vector<std::string> arguments) {
    if (!password.empty()) arguments.insert(arguments.begin(), "--password=" + password);
    return arguments;
}

// qpdf --check, opened with the password when one is given.
inline CommandResult QpdfCheck(const std::filesystem::path& file, const std::string& password = "") {
    return Qpdf(WithQpdfPassword(password, {"--check", file.string()}));
}

// qpdf --check passes: exit code 0 means no errors and no warnings.
inline ::testing::AssertionResult QpdfCheckPasses(const std::filesystem::path& file,
                                                  const std::string& password = "") {
    const CommandResult result = QpdfCheck(file, password);
    if (result.exitCode == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "qpdf --check " << file << " exited with "
                                         << result.exitCode << ":\n" << result.output;
}

// The file's objects as qpdf writes them, streams uncompressed (content
// streams keep their bytes) and no object streams.
inline CommandResult QpdfText(const std::filesystem::path& file, const std::string& password = "") {
    return Qpdf(WithQpdfPassword(
        password, {"--stream-data=uncompress", "--object-streams=disable", file.string(), "-"}));
}

// qpdf's JSON description (version 2) as text, only the named top-level keys
// ("qpdf", "outlines", ...) when some are given. With a password qpdf shows
// every string decrypted; strings read "u:text" (or "b:hex").
inline CommandResult QpdfJson(const std::filesystem::path& file, const std::string& password = "",
                              const std::vector<std::string>& keys = {}) {
    std::vector<std::string> arguments = {"--json=2"};
    for (const std::string& key : keys) arguments.push_back("--json-key=" + key);
    arguments.push_back(file.string());
    return Qpdf(WithQpdfPassword(password, std::move(arguments)));
}

// The whole JSON description parsed, or a null value with the tool's message
// in `error`.
inline nlohmann::json ReadQpdfJson(const std::filesystem::path& file, const std::string& password,
                                   std::string& error) {
    const CommandResult result = QpdfJson(file, password);
    if (result.exitCode != 0) {
        error = result.output;
        return nullptr;
    }
    return nlohmann::json::parse(result.output, nullptr, false);
}

// The value of object "n 0 R" in a parsed description (a dictionary's keys
// read "/Title"), or null.
inline nlohmann::json JsonObject(const nlohmann::json& document, int number) {
    const std::string key = "obj:" + std::to_string(number) + " 0 R";
    for (const auto& part : document["qpdf"])
        if (part.is_object() && part.contains(key)) return part[key]["value"];
    return nullptr;
}

// "n 0 R" -> n; -1 for anything else.
inline int JsonReferenceNumber(const nlohmann::json& reference) {
    return reference.is_string() ? std::stoi(reference.get<std::string>()) : -1;
}

// The text of a string value: "u:..." holds it as text, "b:..." as hex.
inline std::string JsonText(const nlohmann::json& value) {
    if (!value.is_string()) return {};
    const std::string text = value.get<std::string>();
    return text.rfind("u:", 0) == 0 ? text.substr(2) : text;
}

// ---- pdfinfo -------------------------------------------------------------

struct PageSize {
    double width = 0;   // points
    double height = 0;  // points
};

struct PdfInfo {
    bool ok = false;
    int pages = 0;
    std::vector<PageSize> sizes;  // one per page, in order
    std::string raw;              // the whole pdfinfo output
};

// pdfinfo over every page of the file (opened with the user password when
// one is given).
inline PdfInfo ReadPdfInfo(const std::filesystem::path& file, const std::string& userPassword = "") {
    std::vector<std::string> arguments = {"-f", "1", "-l", "100000"};
    if (!userPassword.empty()) arguments.insert(arguments.end(), {"-upw", userPassword});
    arguments.push_back(file.string());
    const CommandResult result = RunTool("pdfinfo", arguments);
    PdfInfo info;
    info.raw = result.output;
    info.ok = result.exitCode == 0;
    std::size_t start = 0;
    while (start < result.output.size()) {
        std::size_t end = result.output.find('\n', start);
        if (end == std::string::npos) end = result.output.size();
        const std::string line = result.output.substr(start, end - start);
        int page = 0;
        double width = 0, height = 0;
        if (std::sscanf(line.c_str(), "Pages: %d", &page) == 1) info.pages = page;
        if (std::sscanf(line.c_str(), "Page %d size: %lf x %lf", &page, &width, &height) == 3)
            info.sizes.push_back({width, height});
        start = end + 1;
    }
    return info;
}

// The text pdfinfo prints for one key ("Producer", "CreationDate", ...).
inline std::string InfoValue(const PdfInfo& info, const std::string& key) {
    const std::string prefix = "\n" + key + ":";
    const std::size_t at = ("\n" + info.raw).find(prefix);
    if (at == std::string::npos) return {};
    std::size_t begin = at + prefix.size() - 1;
    const std::size_t end = info.raw.find('\n', begin);
    std::string value = info.raw.substr(begin, end - begin);
    value.erase(0, value.find_first_not_of(' '));
    return value;
}

// ---- pdftoppm ------------------------------------------------------------

struct RenderOptions {
    int page = 1;
    int dpi = 72;
    bool gray = false;       // grey levels (a PGM file unless png)
    bool png = false;        // a PNG file instead of PPM or PGM
    bool antialias = true;   // false: text and vectors without anti-aliasing
};

struct RenderedPage {
    bool ok = false;
    std::filesystem::path image;  // outputStem with pdftoppm's extension
    std::string output;           // what pdftoppm printed
};

// Renders one page with pdftoppm into outputStem + ".png", ".ppm" or (grey)
// ".pgm".
inline RenderedPage RenderPage(const std::filesystem::path& pdf, const std::filesystem::path& outputStem,
                               const RenderOptions& options = {}) {
    const std::string page = std::to_string(options.page);
    std::vector<std::string> arguments = {"-r", std::to_string(options.dpi), "-f", page, "-l", page, "-singlefile"};
    if (options.gray) arguments.push_back("-gray");
    if (options.png) arguments.push_back("-png");
    if (!options.antialias) arguments.insert(arguments.end(), {"-aa", "no", "-aaVector", "no"});
    arguments.insert(arguments.end(), {pdf.string(), outputStem.string()});
    const CommandResult result = RunTool("pdftoppm", arguments);
    RenderedPage rendered;
    rendered.image = outputStem.string() + (options.png ? ".png" : options.gray ? ".pgm" : ".ppm");
    rendered.ok = result.exitCode == 0 && std::filesystem::exists(rendered.image);
    rendered.output = result.output;
    return rendered;
}

// ---- pdffonts and pdftotext ----------------------------------------------

struct PdfFont {
    std::string name;      // "ABCDEF+Arial" for a subset
    std::string type;      // "TrueType", "CID TrueType", "Type 1", ...
    std::string encoding;  // "WinAnsi", "Identity-H", ...
    bool embedded = false;
    bool subset = false;
    bool unicode = false;  // has a ToUnicode map
};

struct PdfFontList {
    bool ok = false;
    std::vector<PdfFont> fonts;
    std::string raw;  // the whole pdffonts output
};

// pdffonts over the whole file, one entry per font in its table.
inline PdfFontList PdfFonts(const std::filesystem::path& file, const std::string& userPassword = "") {
    std::vector<std::string> arguments;
    if (!userPassword.empty()) arguments = {"-upw", userPassword};
    arguments.push_back(file.string());
    const CommandResult result = RunTool("pdffonts", arguments);
    PdfFontList list;
    list.ok = result.exitCode == 0;
    list.raw = result.output;
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; start < result.output.size(); start = end + 1) {
        end = std::min(result.output.find('\n', start), result.output.size());
        lines.push_back(result.output.substr(start, end - start));
    }
    // The row of dashes under the heading gives the columns; a name longer
    // than its column pushes the rest of its row to the right.
    const auto rule = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("---"); });
    if (rule == lines.end()) return list;
    std::vector<std::pair<std::size_t, std::size_t>> columns;  // begin, end
    for (std::size_t at = rule->find('-'); at != std::string::npos; at = rule->find('-', at)) {
        const std::size_t end = std::min(rule->find(' ', at), rule->size());
        columns.push_back({at, end});
        at = end;
    }
    if (columns.size() < 6) return list;
    auto trimmed = [](std::string text) {
        text.erase(0, text.find_first_not_of(' '));
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    };
    for (auto line = std::next(rule); line != lines.end(); ++line) {
        if (line->empty()) continue;
        const std::size_t shift = line->size() > rule->size() ? line->size() - rule->size() : 0;
        auto field = [&](std::size_t column) {
            const std::size_t begin = column == 0 ? 0 : columns[column].first + shift;
            const std::size_t end = columns[column].second + shift;
            return begin < line->size() ? trimmed(line->substr(begin, end - begin)) : std::string();
        };
        list.fonts.push_back({field(0), field(1), field(2), field(3) == "yes", field(4) == "yes", field(5) == "yes"});
    }
    return list;
}

// The file's text as pdftotext reads it: UTF-8, pages ended by form feeds.
// The tool's messages are left out; the exit code tells whether it failed.
inline CommandResult PdfToText(const std::filesystem::path& file, const std::string& userPassword = "") {
    std::vector<std::string> arguments = {"-q", "-enc", "UTF-8"};
    if (!userPassword.empty()) arguments.insert(arguments.end(), {"-upw", userPassword});
    arguments.insert(arguments.end(), {file.string(), "-"});
    return RunTool("pdftotext", arguments);
}

}  // namespace slidemint::pdf_tools
