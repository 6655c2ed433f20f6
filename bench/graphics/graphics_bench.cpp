// SPDX-License-Identifier: GPL-2.0-or-later
// Recording and writing shape items: one page of 100,000 mixed shapes
// (every kind, solid and hatched brushes, dashed pens) written to memory.
// Reports items per second and the process's peak resident memory.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>

#include "bench/support/memory_output.hpp"
#include "engine/items/shape_item.hpp"

namespace slidemint {
namespace {

// Adds items as the recording operations do, without their coordinate
// conversion.
class ShapeEngine : public TvePDFEngine {
public:
    // The item takes points, pen and brush exactly as given and is moved into the target band
    // item's Items, which then owns it.
    void Add(TveShapeKind kind, std::vector<TvePoint> points, const TPen& pen, std::optional<TBrush> brush) {
        auto item = std::make_unique<TveShapeItem>();
        item->Kind = kind;
        item->Points = std::move(points);
        item->Pen = pen;
        item->Brush = brush;
        TargetBandItem()->Items.push_back(std::move(item));
    }
};

// The kind cycles with i % 10, the pen with i % 5 and the brush with i % 6, so the combination
// pattern repeats every 30 items (the least common multiple).
void RecordMixedShapes(ShapeEngine& engine, int count) {
    const TBrushStyle brushes[] = {bsSolid, bsClear, bsHorizontal, bsCross, bsDiagCross, bsSolid};
    const TPenStyle pens[] = {psSolid, psDash, psDot, psClear, psDashDotDot};
    for (int i = 0; i < count; ++i) {
        // Positions spread over a 700 by 500 area. For example, i = 3 gives x = 111 and y = 159.
        const double x = (i * 37) % 700, y = (i * 53) % 500;
        // Colours keep the low 24 bits of the product, and pen widths run from 1 to 3.
        const TPen pen{static_cast<TColor>(i * 7919) & 0xFFFFFF, 1 + i % 3, pens[i % 5]};
        const TBrush brush{static_cast<TColor>(i * 104729) & 0xFFFFFF, brushes[i % 6]};
        // Filled kinds get the brush. Line, bezier, arc and polyline get an empty optional, so
        // they carry no brush.
        switch (i % 10) {
        case 0: engine.Add(skRectangle, {{x, y}, {x + 40, y + 30}}, pen, brush); break;
        case 1: engine.Add(skEllipse, {{x, y}, {x + 40, y + 30}}, pen, brush); break;
        case 2: engine.Add(skLine, {{x, y}, {x + 40, y + 30}}, pen, {}); break;
        case 3: engine.Add(skPolygon, {{x, y}, {x + 40, y}, {x + 50, y + 20}, {x + 20, y + 40}, {x, y + 20}}, pen, brush); break;
        // The round rectangle's third point is not offset by x and y, unlike the other points.
        case 4: engine.Add(skRoundRect, {{x, y}, {x + 40, y + 30}, {10, 8}}, pen, brush); break;
        case 5: engine.Add(skPie, {{x, y}, {x + 40, y + 30}, {x + 40, y + 15}, {x, y}}, pen, brush); break;
        case 6: engine.Add(skPolyBezier, {{x, y}, {x + 10, y + 30}, {x + 20, y}, {x + 30, y + 30}, {x + 40, y}, {x + 50, y + 30}, {x + 60, y}}, pen, {}); break;
        case 7: engine.Add(skArc, {{x, y}, {x + 40, y + 30}, {x + 40, y + 15}, {x + 20, y + 30}}, pen, {}); break;
        case 8: engine.Add(skChord, {{x, y}, {x + 40, y + 30}, {x, y + 15}, {x + 40, y}}, pen, brush); break;
        default: engine.Add(skPolyline, {{x, y}, {x + 20, y + 30}, {x + 40, y}}, pen, {}); break;
        }
    }
}

void WriteMixedShapes(benchmark::State& state) {
    // The first argument sets the item count, and the second chooses compression when it is not
    // zero.
    const int count = static_cast<int>(state.range(0));
    ShapeEngine engine;
    MemoryByteSink sink;
    // The sink and settings are set once. The sink is cleared at the start of every iteration, so
    // file_bytes is the size of one document.
    bench::WriteToMemory(engine, sink, state.range(1) != 0);
    for (auto _ : state) {
        sink.clear();
        engine.BeginDoc();
        // Recording is inside the timed loop, so items_per_second covers both building and writing
        // the items.
        RecordMixedShapes(engine, count);
        engine.EndDoc();
        benchmark::DoNotOptimize(sink.bytes().data());
    }
    state.counters["items_per_second"] = benchmark::Counter(
        static_cast<double>(count) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["file_bytes"] = static_cast<double>(sink.bytes().size());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux, ru_maxrss is in kibibytes, so dividing by 1024 gives MiB.
    state.counters["peak_rss_mib"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

BENCHMARK(WriteMixedShapes)
    ->ArgNames({"items", "compressed"})
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Args({100000, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace slidemint
