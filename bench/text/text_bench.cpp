// SPDX-License-Identifier: GPL-2.0-or-later
// Writing a document of text: 100 pages of 60 lines each, in two fonts with
// embedded subsets, through the whole PDF engine into a file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "pdf/pdf_engine.hpp"

namespace slidemint {
namespace {

void WriteHundredPagesOfSixtyLines(benchmark::State& state) {
    // The process id in the name keeps concurrent runs from writing the same file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("slidemint-text-bench-" + std::to_string(getpid()) + ".pdf");
    std::uintmax_t bytes = 0;
    for (auto _ : state) {
        // A new engine for each iteration writes one complete document, from setup to EndDoc.
        TvePDFEngine engine;
        engine.Preferences().SetShowSetupDialog(false);
        engine.Preferences().SetOpenAfterCreate(false);
        // Subset embedding makes EndDoc build font subsets of the characters used in the two
        // fonts.
        engine.Preferences().EmbedTrueTypeFonts = TveTTFontEmbedding::etfSubset;
        engine.SetFileName(file.string());
        engine.Page().SetPaperSize(TvePaperSize::A4);
        engine.BeginDoc();
        engine.SetMeasurementUnit(muPixels);
        engine.SetBrush(TBrush{clWhite, bsClear});
        for (int page = 0; page < 100; ++page) {
            if (page > 0) engine.NewPage();
            for (int line = 0; line < 60; ++line) {
                TFont font;
                // Odd lines use the serif font and even lines the sans font, so SetFont switches
                // the font on every line.
                font.Name = line % 2 ? "Liberation Serif" : "Liberation Sans";
                font.Size = 10;
                engine.SetFont(font);
                // The letter cycles through A to Z by page and the digit through 0 to 9 by line,
                // so the text varies.
                const std::u16string pageLetter(1, static_cast<char16_t>(u'A' + page % 26));
                const std::u16string lineDigit(1, static_cast<char16_t>(u'0' + line % 10));
                engine.TextOut(40, 40 + line * 17, u"Page " + pageLetter + u", line of text number " + lineDigit +
                                                       u": the quick brown fox jumps over the lazy dog.");
            }
        }
        engine.EndDoc();
        // Each iteration overwrites the same file, so the size reported is that of the last
        // document.
        bytes = std::filesystem::file_size(file);
    }
    std::filesystem::remove(file);
    // Every iteration writes 100 pages, so the rate is 100 × iterations over the measured time.
    state.counters["pages_per_second"] =
        benchmark::Counter(100.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(WriteHundredPagesOfSixtyLines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace slidemint
