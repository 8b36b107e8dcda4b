// SPDX-License-Identifier: GPL-2.0-or-later
// One long session of mode "2", a key per throw, on the headless host: the time per throw in
// each stretch of 30,000 throws against the first stretch's, past the throw counter's stop at
// 32,767 and past the counts of six digits, up to 2,000,000 throws; and the peak memory after
// the first stretch and at the end.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/game_flow.h"
#include "game/session.h"
#include "host/program_end.h"
#include "platform/headless/headless_host.h"

namespace augensumme {
namespace {

constexpr std::int64_t kStretch = 30000;

double PeakMemoryKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss);
}

void BM_LongRunPerThrow(benchmark::State& state) {
  const auto throws = static_cast<std::size_t>(state.range(0));
  HeadlessHost::Options options;
  options.keys.push_back(KeyEvent::Character('2'));
  options.keys.insert(options.keys.end(), throws, KeyEvent::Character(' '));
  std::vector<double> ns_per_throw;
  double memory_after_first = 0;
  double memory_at_end = 0;
  for (auto _ : state) {
    auto host = std::make_unique<HeadlessHost>(options);
    auto session = std::make_unique<Session>(*host);
    ns_per_throw.clear();
    auto stretch_start = std::chrono::steady_clock::now();
    const ThrowObservers observers{
        .made = {}, .shown = [&](const GameState& g) {
          if (g.throw_number % kStretch != 0) return;
          const auto now = std::chrono::steady_clock::now();
          ns_per_throw.push_back(
              std::chrono::duration<double, std::nano>(now - stretch_start).count() /
              static_cast<double>(kStretch));
          if (ns_per_throw.size() == 1) memory_after_first = PeakMemoryKb();
          stretch_start = now;
        }};
    try {
      RunProgram(*session, observers);
    } catch (const ProgramEnd&) {
    }
    memory_at_end = PeakMemoryKb();
    benchmark::DoNotOptimize(session->machine.console.Pixels.pixels.data());
  }
  if (ns_per_throw.empty()) return;
  std::vector<double> ratios;
  for (double ns : ns_per_throw) ratios.push_back(ns / ns_per_throw.front());
  std::vector<double> sorted = ratios;
  std::sort(sorted.begin(), sorted.end());
  state.counters["throws"] = static_cast<double>(throws);
  state.counters["first_stretch_ns_per_throw"] = ns_per_throw.front();
  state.counters["median_stretch_ratio"] = sorted[sorted.size() / 2];
  // The 95th percentile: a stretch that shared the machine with a burst of other work says
  // nothing of the program.
  state.counters["p95_stretch_ratio"] = sorted[sorted.size() * 95 / 100];
  state.counters["max_stretch_ratio"] = sorted.back();
  state.counters["last_stretch_ratio"] = ratios.back();
  state.counters["peak_kb_after_first_stretch"] = memory_after_first;
  state.counters["peak_kb_at_end"] = memory_at_end;
}

BENCHMARK(BM_LongRunPerThrow)->Arg(2'000'000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace augensumme

BENCHMARK_MAIN();
