// SPDX-License-Identifier: GPL-2.0-or-later
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string_view>

#include "bench_machine.h"
#include "lettering/plot_text.h"

namespace augensumme {
namespace {

// Letters the same text at the same place again and again, as the board reletters its
// counts and values after every throw; reports characters lettered per second.
void LetterRepeatedly(benchmark::State& state, std::string_view text, std::string_view size) {
  BenchMachine bench;
  Machine& m = bench.m;
  for (auto _ : state) {
    PlotText(m, 90, 400, text, size, 15, 0);
    benchmark::DoNotOptimize(m.console.Pixels.pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_PlotTextCountLabel(benchmark::State& state) {
  LetterRepeatedly(state, " 17", "4");
}
void BM_PlotTextThrowValue(benchmark::State& state) {
  LetterRepeatedly(state, " 5", "8");
}

BENCHMARK(BM_PlotTextCountLabel);
BENCHMARK(BM_PlotTextThrowValue);

}  // namespace
}  // namespace augensumme

BENCHMARK_MAIN();
