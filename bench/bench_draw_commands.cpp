// SPDX-License-Identifier: GPL-2.0-or-later
#include <benchmark/benchmark.h>

#include <string_view>

#include "bench_machine.h"
#include "services/draw_commands/execute.h"
#include "services/pen.h"

namespace augensumme {
namespace {

// Runs one of the program's own strings from the same start again and again; reports
// strings per second.
void DrawRepeatedly(benchmark::State& state, std::string_view commands) {
  // Made once outside the timed loop, and anew for each benchmark, so a scale or colour set by one
  // string cannot reach another's.
  BenchMachine bench;
  Machine& m = bench.m;
  for (auto _ : state) {
    // Puts the pen back before each run; a string may end away from its start, and repeats would
    // then drift.
    PlotPoint(m, 200, 300, 0);
    ExecuteDrawCommands(m, commands);
    benchmark::DoNotOptimize(m.console.Pixels.pixels.data());
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_CellEraserSize4(benchmark::State& state) {
  DrawRepeatedly(state, "s4C 0U14RD14RU14RD14RU14RD14RU14RD14RU14D14");
}
// Differs from the size 4 string in scale alone: s8 doubles each stroke, U14 covering 28 pixels
// instead of 14, for the same number of commands.
void BM_CellEraserSize8(benchmark::State& state) {
  DrawRepeatedly(state, "s8C 0U14RD14RU14RD14RU14RD14RU14RD14RU14D14");
}
// A u without a number moves one unit, so the r30 and l30 strokes stack row upon row.
void BM_ValueEraser(benchmark::State& state) {
  DrawRepeatedly(state,
                 "s4c0bu6brr30ul30ur30ul30ur30ul30ur30ul30ur30ul30ur30ul30ur30ul30ur30ul30ur30ul30"
                 "ur30");
}
void BM_Glyph(benchmark::State& state) {
  DrawRepeatedly(state, "BLBU4U6HL4BU2LBR5RBM-6,+3D6FNU7R4NU7BR2BD3");
}
void BM_GlyphLowerCase(benchmark::State& state) {
  DrawRepeatedly(state, "blbu4u3bu5l6d4rnu3r4d5l4ulbr7bd4");
}
void BM_Marker(benchmark::State& state) {
  DrawRepeatedly(state, "s4c12r4el6hr8el10ur10ul10ur10ul10er8hl6er4");
}

BENCHMARK(BM_CellEraserSize4);
BENCHMARK(BM_CellEraserSize8);
BENCHMARK(BM_ValueEraser);
BENCHMARK(BM_Glyph);
BENCHMARK(BM_GlyphLowerCase);
BENCHMARK(BM_Marker);

}  // namespace
}  // namespace augensumme

// Defines main, so it stands outside the namespaces.
BENCHMARK_MAIN();
