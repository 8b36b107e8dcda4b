#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/throw_display.h"
#include "mode3_session.h"
#include "pixel_write_log.h"

namespace augensumme {
namespace {

constexpr std::int64_t kSessionThrows = 180;

// The board and the 180 throws of mode "3", each run on a fresh machine; reports throws per
// second.
void BM_Mode3Session(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<Mode3Session>();
    state.ResumeTiming();
    session->Run();
    benchmark::DoNotOptimize(session->session.machine.console.Pixels.pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * kSessionThrows);
}

// The lower bound of a session: only its pixel writes, replayed in order into a fresh store.
void BM_Mode3SessionPixelWrites(benchmark::State& state) {
  static const std::vector<LoggedPixelWrite> log = LogMode3SessionPixelWrites();
  for (auto _ : state) {
    state.PauseTiming();
    auto store = std::make_unique<PixelStore>();
    state.ResumeTiming();
    std::uint8_t* pixels = store->pixels.data();
    for (const LoggedPixelWrite& w : log) pixels[w.offset] = w.colour;
    benchmark::DoNotOptimize(pixels);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kSessionThrows);
  state.counters["pixel_writes"] = static_cast<double>(log.size());
}

// One throw shown on the board that the session left, as every key after it shows one.
void BM_ShowThrowFullBoard(benchmark::State& state) {
  Mode3Session session;
  session.Run();
  Machine& m = session.session.machine;
  // The session's tally with a seven thrown, the same throw each time.
  GameState g = session.session.game;
  g.Die1 = 3;
  g.Die2 = 4;
  g.DiceSum = 7;
  for (auto _ : state) {
    ShowThrow(m, g);
    benchmark::DoNotOptimize(m.console.Pixels.pixels.data());
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_Mode3Session)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mode3SessionPixelWrites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowThrowFullBoard)->Unit(benchmark::kMicrosecond);

// The console table, and below it the session's time as a multiple of its pixel writes'.
class SessionReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Iteration || median) {
        real_ms_[run.run_name.function_name] =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto session = real_ms_.find("BM_Mode3Session");
    const auto bound = real_ms_.find("BM_Mode3SessionPixelWrites");
    if (session == real_ms_.end() || bound == real_ms_.end() || bound->second <= 0) return;
    char line[160];
    std::snprintf(line, sizeof line,
                  "Mode 3 session: %.3f ms, %.2f x its pixel writes alone (%.3f ms)\n",
                  session->second, session->second / bound->second, bound->second);
    GetOutputStream() << line << std::flush;
  }

 private:
  std::map<std::string, double> real_ms_;  // real time per run, in ms
};

}  // namespace
}  // namespace augensumme

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  augensumme::SessionReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
