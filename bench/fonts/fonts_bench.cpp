// SPDX-License-Identifier: GPL-2.0-or-later
// The font layer's measuring of a long text (as text wrapping does it, word
// by word), and the subsetting of three fonts for a document.
#include <benchmark/benchmark.h>

#include "pdf/fonts/font_list.hpp"
#include "pdf/fonts/font_objects.hpp"
#include "pdf/fonts/to_unicode_cmap.hpp"
#include "platform/fonts/freetype_system_fonts.hpp"

namespace slidemint {
namespace {

// 10,000 words of 2 to 11 letters, the same every run.
std::vector<std::u16string> Words() {
    std::vector<std::u16string> words;
    // The fixed seed makes the word list identical on every run, so timings compare.
    std::uint32_t seed = 12345;
    const std::u16string letters = u"etaoinshrdlucmfwypvbgkqjxzETAOINSHRDLU";
    for (int i = 0; i < 10000; ++i) {
        // This is a linear congruential step. The arithmetic is on uint32_t, so it wraps modulo
        // 2^32, which is defined behaviour for unsigned types.
        seed = seed * 1103515245 + 12345;
        std::u16string word;
        // The bits from 16 upward pick the length: 2 + (0..9) gives words of 2 to 11 letters.
        for (std::uint32_t n = 2 + (seed >> 16) % 10; n > 0; --n) {
            seed = seed * 1103515245 + 12345;
            // `letters` holds 38 characters, 26 lower-case and 12 upper-case, and the index is
            // taken modulo its size.
            word += letters[(seed >> 16) % letters.size()];
        }
        words.push_back(word);
    }
    return words;
}

void MeasureTenThousandWords(benchmark::State& state) {
    const std::vector<std::u16string> words = Words();
    FreeTypeSystemFonts fonts;  // a fresh layer: the first iteration opens the face
    FontRequest request;
    request.family = "Arial";
    request.pixelHeight = 16;
    for (auto _ : state) {
        int width = 0;
        // Each word is measured with a trailing space, the way wrapping measures a word before the
        // next one. The widths are summed so the work has a result.
        for (const std::u16string& word : words) width += fonts.measureText(word + u" ", request).width;
        benchmark::DoNotOptimize(width);
    }
    // The number of words times the number of iterations, marked as a rate, is reported as words
    // per second of measured time.
    state.counters["words_per_second"] = benchmark::Counter(
        static_cast<double>(words.size()) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(MeasureTenThousandWords)->Unit(benchmark::kMillisecond);

void SubsetThreeFonts(benchmark::State& state) {
    SystemFonts& fonts = *defaultSystemFonts();
    std::u16string text;
    // The text is all 10,000 words followed by characters outside the word alphabet, digits and
    // punctuation, so each font's subset needs glyphs beyond the letters.
    for (const std::u16string& word : Words()) text += word + u" ";
    text += u"\u041F\u0440\u0438\u0432\u0435\u0442 0123456789.,;:!?";
    std::size_t subsetBytes = 0, wholeBytes = 0;
    for (auto _ : state) {
        // The lambda returns ++counter, so successive calls hand out 6, 7, 8, and so on. The
        // counter restarts with each list.
        int counter = 5;
        // The list is rebuilt every iteration so that subsetting starts with no characters
        // recorded.
        FontList list(fonts, {96, 1252}, TveTTFontEmbedding::etfSubset, [&] { return ++counter; });
        for (const char* name : {"Arial", "Times New Roman", "Courier New"}) {
            TFont font;
            font.Name = name;
            font.Charset = 204;  // composite: character map, widths and ToUnicode too
            // FindFont's index is cast to size_t to address the list. Charset 204 makes the font
            // composite, as the line comment says, so EncodeCIDText records the characters used.
            list[static_cast<std::size_t>(list.FindFont(font))].EncodeCIDText(text);
        }
        // The totals are reset so the counters report the sizes from the last iteration only.
        subsetBytes = wholeBytes = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            subsetBytes += FontProgramToEmbed(list[i], fonts, TveTTFontEmbedding::etfSubset).size();
            // The size of the whole font program is summed next to the subset's, for comparison.
            wholeBytes += fonts.fontProgram(list[i].request()).size();
            benchmark::DoNotOptimize(ToUnicodeCMap(list[i].characterMap()).size());
        }
    }
    state.counters["subset_bytes"] = static_cast<double>(subsetBytes);
    state.counters["whole_bytes"] = static_cast<double>(wholeBytes);
}
BENCHMARK(SubsetThreeFonts)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace slidemint
