// SPDX-License-Identifier: GPL-2.0-or-later
// Mode "2" from the title on the headless host, one key per throw: the time of 1,800 throws
// and of none, so that bench/run can take the time per throw. Written against nothing but the
// game flow, the headless host and the key event, so that bench/run can build it against an
// earlier commit's core as well and compare the two in one run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "game/game_flow.h"
#include "game/session.h"
// The end of a run: declared in host/ now, in platform/ at the commit bench/run compares with.
#if __has_include("host/program_end.h")
#include "host/program_end.h"
#else
#include "platform/program_end.h"
#endif
#include "platform/headless/headless_host.h"

namespace augensumme {
namespace {

void BM_Mode2Throws(benchmark::State& state) {
  const auto throws = static_cast<std::size_t>(state.range(0));
  HeadlessHost::Options options;
  options.keys.push_back(KeyEvent::Character('2'));
  options.keys.insert(options.keys.end(), throws, KeyEvent::Character(' '));
  for (auto _ : state) {
    state.PauseTiming();
    auto host = std::make_unique<HeadlessHost>(options);
    auto session = std::make_unique<Session>(*host);
    state.ResumeTiming();
    try {
      RunProgram(*session);
    } catch (const ProgramEnd&) {
    }
    benchmark::DoNotOptimize(session->machine.console.Pixels.pixels.data());
  }
  state.counters["throws"] = static_cast<double>(throws);
}

BENCHMARK(BM_Mode2Throws)->Arg(1800)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace augensumme

BENCHMARK_MAIN();
