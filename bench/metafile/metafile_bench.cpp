// SPDX-License-Identifier: GPL-2.0-or-later
// Playing a large metafile of paths and text into page items.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <uemf.h>

#include "engine/metafile/emf_writer.hpp"
#include "engine/plainsheet_engine.hpp"
#include "platform/system_environment.hpp"

namespace {

using namespace slidemint;

class BenchEngine : public TveCustomPlainsheetEngine {
public:
    // The setup dialog and opening after creation are turned off so the engine can run without
    // interaction. Pixels make the metafile's coordinates map directly.
    BenchEngine() {
        Preferences().SetShowSetupDialog(false);
        Preferences().SetOpenAfterCreate(false);
        SetMeasurementUnit(muPixels);
    }
};

// Pairs the metafile bytes with a record count that the records/s counter uses.
struct LargeMetafile {
    std::vector<std::uint8_t> bytes;
    std::size_t records = 0;
};

// About `megabytes` MB of polylines, polygons, filled paths and text.
LargeMetafile makeMetafile(std::size_t megabytes) {
    // The 1000 by 1400 size matches the TMetafile built from these bytes in the benchmark.
    EmfWriter emf(1000, 1400);
    // The pen, brush and font are created as objects 1, 2 and 3, and the loop after them selects
    // all three, so the drawing records that follow have them current.
    emf.add(U_EMRCREATEPEN_set(1, logpen_set(U_PS_SOLID, U_POINT{2, 0}, U_COLORREF{0, 0, 255, 0})));
    emf.add(U_EMRCREATEBRUSHINDIRECT_set(2, logbrush_set(U_BS_SOLID, U_COLORREF{0, 128, 0, 0}, 0)));
    // The face name is 32 UTF-16 units. Each ASCII byte of the name is widened to one unit, and
    // the zero-filled remainder terminates it.
    std::vector<std::uint16_t> face(32, 0);
    const char* arial = "Arial";
    for (int i = 0; arial[i]; ++i) face[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(arial[i]);
    U_LOGFONT font = logfont_set(-16, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, face.data());
    emf.add(U_EMREXTCREATEFONTINDIRECTW_set(3, reinterpret_cast<const char*>(&font), nullptr));
    for (std::uint32_t i = 1; i <= 3; ++i) emf.add(U_EMRSELECTOBJECT_set(i));
    const std::u16string text = u"The quick brown fox jumps";
    std::vector<std::uint32_t> advances(text.size(), 9);
    // The loop runs until the writer holds megabytes × 1,000,000 bytes, in decimal megabytes. The
    // check comes only between batches, so the result overshoots by less than one batch.
    for (int n = 0; emf.size() < megabytes * 1000000; ++n) {
        const int x = n % 900, y = (n * 7) % 1300;
        std::vector<U_POINT16> points;
        for (int k = 0; k < 20; ++k)
            points.push_back(U_POINT16{static_cast<std::int16_t>(x + k * 3), static_cast<std::int16_t>(y + (k % 4) * 5)});
        emf.add(U_EMRPOLYLINE16_set(U_RECTL{x, y, x + 60, y + 20}, 20, points.data()));
        // The polygon reuses the first 6 of the 20 polyline points.
        emf.add(U_EMRPOLYGON16_set(U_RECTL{x, y, x + 60, y + 20}, 6, points.data()));
        // A closed triangular path, filled with the selected brush.
        emf.add(U_EMRBEGINPATH_set());
        emf.add(U_EMRMOVETOEX_set(U_POINTL{x, y}));
        emf.add(U_EMRLINETO_set(U_POINTL{x + 40, y}));
        emf.add(U_EMRLINETO_set(U_POINTL{x + 40, y + 30}));
        emf.add(U_EMRCLOSEFIGURE_set());
        emf.add(U_EMRENDPATH_set());
        emf.add(U_EMRFILLPATH_set(U_RECTL{x, y, x + 40, y + 30}));
        // emrtext_set returns a malloc'd buffer, which is released with std::free after the record
        // is added.
        char* body = emrtext_set(U_POINTL{x, y + 40}, static_cast<U_NUM_STR>(text.size()), 2,
                                 const_cast<char16_t*>(text.data()), 0, U_RECTL{0, 0, -1, -1}, advances.data());
        emf.add(U_EMREXTTEXTOUTW_set(U_RECTL{0, 0, -1, -1}, U_GM_COMPATIBLE, 1, 1, reinterpret_cast<PU_EMRTEXT>(body)));
        std::free(body);
    }
    LargeMetafile result;
    result.records = emf.recordCount() + 1;
    result.bytes = emf.finish();
    return result;
}

void BM_PlayLargeMetafileIntoItems(benchmark::State& state) {
    SystemEnvironment::current().setScreenPPI(96);
    SystemEnvironment::current().setCodePage("CP1252");
    // The argument is the metafile size in MB, 10 in the registration below.
    const LargeMetafile metafile = makeMetafile(static_cast<std::size_t>(state.range(0)));
    // The metafile is built once outside the loop, so only playing it and the engine setup are
    // timed.
    const TMetafile graphic(metafile.bytes, 1000, 1400);
    for (auto _ : state) {
        // A fresh engine every iteration starts playback on an empty document, and its
        // construction and BeginDoc are timed too.
        BenchEngine engine;
        engine.BeginDoc();
        engine.PlayMetafile(graphic);
        benchmark::DoNotOptimize(engine.PageCount());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // The rates multiply the per-document record count and size by the iteration count.
    state.counters["records/s"] = benchmark::Counter(static_cast<double>(metafile.records) * state.iterations(),
                                                      benchmark::Counter::kIsRate);
    state.counters["MB/s"] = benchmark::Counter(metafile.bytes.size() / 1e6 * state.iterations(),
                                                 benchmark::Counter::kIsRate);
    state.counters["records"] = static_cast<double>(metafile.records);
    state.counters["peak_rss_MB"] = usage.ru_maxrss / 1024.0;
}

BENCHMARK(BM_PlayLargeMetafileIntoItems)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
