// SPDX-License-Identifier: GPL-2.0-or-later
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/fast_picture_tables.h"
#include "game/throw_display.h"
#include "mode3_session.h"
#include "session_changes.h"
#include "session_tally.h"

namespace augensumme {
namespace {

constexpr std::int64_t kSessionThrows = 180;

// The bytes of the fast paths' tables, which the build compiles into the program.
std::size_t FastPictureBytes() {
  const FastPictureTables& t = FastPictures();
  return t.segment_x.size_bytes() + t.segment_y.size_bytes() + t.segment_length.size_bytes() +
         t.segment_full.size_bytes() + t.colours.size_bytes() + t.masks.size_bytes() +
         t.pens.size_bytes() + sizeof t;
}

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
  state.counters["table_bytes"] = static_cast<double>(FastPictureBytes());
}

// The same session on a machine that has run it before (restarted outside the timing), so
// that whatever a machine keeps from one board to the next is already there.
void BM_Mode3SessionWarm(benchmark::State& state) {
  Mode3Session session;
  session.Run();
  for (auto _ : state) {
    state.PauseTiming();
    session.Restart();
    state.ResumeTiming();
    session.Run();
    benchmark::DoNotOptimize(session.session.machine.console.Pixels.pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * kSessionThrows);
}

// The session's floor: copying the board's and each throw's changed rows into a picture,
// replayed from the session's own changes.
const SessionChanges& Changes() {
  static const SessionChanges kChanges = RecordSessionChanges();
  return kChanges;
}

void BM_CopyChangedRows(benchmark::State& state) {
  const SessionChanges& changes = Changes();
  std::vector<std::uint8_t> picture(kPixelCount, 0);
  for (auto _ : state) {
    changes.Replay(picture.data());
    benchmark::DoNotOptimize(picture.data());
    benchmark::ClobberMemory();
  }
  state.counters["row_copies"] = static_cast<double>(changes.copies.size());
  state.counters["bytes"] = static_cast<double>(changes.bytes.size());
  state.counters["steps"] = static_cast<double>(changes.steps);
}

// The session and its floor timed one right after the other in every iteration, so that the
// load of a shared machine falls on both alike; reports the median (and the spread) of the
// ratios of the pairs. Fresh: each session on a new machine; warm: on one restarted.
void SessionOverFloor(benchmark::State& state, bool warm) {
  using Clock = std::chrono::steady_clock;
  const SessionChanges& changes = Changes();
  std::vector<std::uint8_t> picture(kPixelCount, 0);
  changes.Replay(picture.data());
  auto session = std::make_unique<Mode3Session>();
  if (warm) session->Run();
  std::vector<double> ratios;
  std::vector<double> sessions;
  std::vector<double> floors;
  for (auto _ : state) {
    if (warm) {
      session->Restart();
    } else {
      session = std::make_unique<Mode3Session>();
    }
    const Clock::time_point start = Clock::now();
    session->Run();
    const Clock::time_point between = Clock::now();
    changes.Replay(picture.data());
    benchmark::DoNotOptimize(picture.data());
    benchmark::ClobberMemory();
    const Clock::time_point end = Clock::now();
    const std::chrono::duration<double> ran = between - start;
    const std::chrono::duration<double> floor = end - between;
    ratios.push_back(ran.count() / floor.count());
    sessions.push_back(ran.count());
    floors.push_back(floor.count());
  }
  std::sort(ratios.begin(), ratios.end());
  std::sort(sessions.begin(), sessions.end());
  std::sort(floors.begin(), floors.end());
  state.counters["session_us_median"] = sessions[sessions.size() / 2] * 1e6;
  state.counters["floor_us_median"] = floors[floors.size() / 2] * 1e6;
  state.counters["ratio_min"] = ratios.front();
  state.counters["ratio_median"] = ratios[ratios.size() / 2];
  state.counters["ratio_max"] = ratios.back();
}

void BM_Mode3SessionOverFloor(benchmark::State& state) {
  SessionOverFloor(state, false);
}

void BM_Mode3SessionWarmOverFloor(benchmark::State& state) {
  SessionOverFloor(state, true);
}

// Anchors the session is measured against: memsets into a buffer kept warm, of as many bytes
// as the session writes pixels, as it touches distinct pixels, and as it wrote pixels before
// its strings went as stamps and its unchanged labels stayed (the figure its targets are set
// against).
const SessionTally& Tally() {
  static const SessionTally kTally = TallyMode3Session();
  return kTally;
}

constexpr std::size_t kEarlierSessionWrites = 3'027'320;

void Memset(benchmark::State& state, std::size_t bytes) {
  std::vector<std::uint8_t> buffer(bytes, 1);
  std::uint8_t colour = 0;
  for (auto _ : state) {
    std::memset(buffer.data(), colour, bytes);
    colour = static_cast<std::uint8_t>((colour + 1) & 0x0F);
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_MemsetSessionWrites(benchmark::State& state) {
  Memset(state, Tally().pixel_writes);
  state.counters["distinct_pixels"] = static_cast<double>(Tally().distinct_pixels);
  state.counters["changed_pixels"] = static_cast<double>(Tally().changed_pixels);
}

void BM_MemsetSessionDistinctPixels(benchmark::State& state) {
  Memset(state, Tally().distinct_pixels);
}

void BM_MemsetEarlierSessionWrites(benchmark::State& state) {
  Memset(state, kEarlierSessionWrites);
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
BENCHMARK(BM_Mode3SessionWarm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyChangedRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Mode3SessionOverFloor)->Iterations(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mode3SessionWarmOverFloor)->Iterations(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemsetSessionWrites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemsetSessionDistinctPixels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemsetEarlierSessionWrites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowThrowFullBoard)->Unit(benchmark::kMicrosecond);

// The console table, and below it the session's time as a multiple of its anchor's.
class SessionReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.counters.count("ratio_median") != 0) {
        pairs_[run.run_name.function_name] = {run.counters.at("ratio_min").value,
                                              run.counters.at("ratio_median").value,
                                              run.counters.at("ratio_max").value};
      }
      if (run.run_type == Run::RT_Iteration || median) {
        real_ms_[run.run_name.function_name] =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    Ratio("BM_Mode3Session", "BM_MemsetEarlierSessionWrites",
          "Mode 3 session: %.3f ms, %.2f x a memset of 3,027,320 bytes (%.3f ms)\n");
    for (const auto& [name, what] : {std::pair{"BM_Mode3SessionOverFloor", "fresh"},
                                     std::pair{"BM_Mode3SessionWarmOverFloor", "warm"}}) {
      const auto found = pairs_.find(name);
      if (found == pairs_.end()) continue;
      char line[200];
      std::snprintf(line, sizeof line,
                    "Mode 3 session, %s, paired with its floor: %.2f / %.2f / %.2f x (min / "
                    "median / max)\n",
                    what, found->second[0], found->second[1], found->second[2]);
      GetOutputStream() << line << std::flush;
    }
    Ratio("BM_Mode3Session", "BM_CopyChangedRows",
          "Mode 3 session, fresh: %.3f ms, %.2f x copying its changed rows (%.3f ms)\n");
    Ratio("BM_Mode3SessionWarm", "BM_CopyChangedRows",
          "Mode 3 session, warm: %.3f ms, %.2f x copying its changed rows (%.3f ms)\n");
  }

 private:
  void Ratio(const std::string& name, const std::string& anchor_name, const char* format) {
    const auto session = real_ms_.find(name);
    const auto anchor = real_ms_.find(anchor_name);
    if (session == real_ms_.end() || anchor == real_ms_.end() || anchor->second <= 0) return;
    char line[160];
    std::snprintf(line, sizeof line, format, session->second, session->second / anchor->second,
                  anchor->second);
    GetOutputStream() << line << std::flush;
  }

  std::map<std::string, double> real_ms_;
  std::map<std::string, std::array<double, 3>>
      pairs_;  // min, median, max of paired ratios  // real time per run, in ms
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
