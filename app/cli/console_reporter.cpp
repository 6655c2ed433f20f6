// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/cli/console_reporter.hpp"

#include <filesystem>

namespace slidemint {

namespace {

// Characters between the brackets of the bar that ShowSlide draws.
constexpr int kBarWidth = 30;

}  // namespace

ConsoleReporter::ConsoleReporter(std::FILE* out, std::FILE* errors, bool progressBar)
    : out_(out), errors_(errors), progressBar_(progressBar) {}

std::string ConsoleReporter::ProgressBar(const std::string& file, int number, int count, int width) {
    // Computed in long long so that width times number cannot overflow int; a count of 0 shows a
    // full bar. With width 30 and slide 7 of 20: 210 / 20 = 10 '#' then 20 '.', giving
    // "[##########....................] 7/20 deck.pptx".
    const int filled = count > 0 ? static_cast<int>(static_cast<long long>(width) * number / count) : width;
    std::string bar = "[" + std::string(static_cast<std::size_t>(filled), '#') +
                      std::string(static_cast<std::size_t>(width - filled), '.') + "] ";
    return bar + std::to_string(number) + "/" + std::to_string(count) + " " +
           std::filesystem::path(file).filename().string();
}

void ConsoleReporter::ShowStatus(const std::string& text) {
    // On a terminal, status lines are dropped so that they do not break the bar drawn in place.
    if (progressBar_) return;
    std::fprintf(out_, "%s\n", text.c_str());
    std::fflush(out_);
}

void ConsoleReporter::ShowSlide(const Bitmap&, int number, int count) {
    if (!progressBar_) return;
    // A carriage return and the ANSI erase-line code redraw the bar over itself with no newline;
    // current_ comes from FileStarted.
    std::fprintf(out_, "\r\033[K%s", ProgressBar(current_, number, count, kBarWidth).c_str());
    std::fflush(out_);
    barShown_ = true;
}

void ConsoleReporter::ShowWarning(const std::string& text) {
    // The bar is erased first so that the warning does not start on the bar's line.
    ClearBar();
    std::fprintf(errors_, "%s\n", text.c_str());
    std::fflush(errors_);
}

void ConsoleReporter::FileStarted(const std::string& input, const std::string&) { current_ = input; }

void ConsoleReporter::FileConverted(const std::string&, const std::string& output) {
    // Without a bar, a converted file prints nothing here. With one, its output path replaces the
    // bar on a line of its own.
    if (!progressBar_) return;
    ClearBar();
    std::fprintf(out_, "%s\n", output.c_str());
    std::fflush(out_);
}

void ConsoleReporter::FileFailed(const std::string& input, const std::string& cause) {
    ClearBar();
    std::fprintf(errors_, "%s: %s\n", input.c_str(), cause.c_str());
    std::fflush(errors_);
}

void ConsoleReporter::RunFinished() { ClearBar(); }

void ConsoleReporter::ReportTimings(const JobTimings& t) {
    if (!showTimings) return;
    std::fprintf(errors_,
                 "own work: %.3f s (bitmap load %.3f s, pages %.3f s of which page import %.3f s, JPEG and PDF write "
                 "%.3f s; job %.3f s)\n",
                 t.OwnWork(), t.bitmapLoad, t.pages, t.pageImport, t.write, t.total);
    std::fprintf(errors_, "office: %.3f s (start and open %.3f s, PDF export %.3f s, waiting for slides %.3f s)\n",
                 t.officeStart + t.pdfExport + t.slideWait, t.officeStart, t.pdfExport, t.slideWait);
}

void ConsoleReporter::ClearBar() {
    // When nothing was drawn, nothing is written, so output that is not a terminal never receives
    // escape codes.
    if (!barShown_) return;
    std::fprintf(out_, "\r\033[K");
    std::fflush(out_);
    barShown_ = false;
}

}  // namespace slidemint
