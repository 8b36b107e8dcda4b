// SPDX-License-Identifier: GPL-2.0-or-later
// Sessions that run long: a board past the throw counter's 16-bit limit, with markers that
// climb far above the screen, and pauses across the end of a minute and of the day.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "game/game_flow.h"
#include "lettering/plot_text.h"
#include "services/console_screen.h"
#include "services/console_text.h"
#include "support/test_machine.h"

namespace augensumme {
namespace {

using testing::Ms;

struct Box {
  int x0, x1, y0, y1;
  bool Holds(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// The three value fields with their lettering, which reaches right of the erased blocks.
constexpr Box kValueFields{180, 255, 28, 125};
// Count labels, the throw counter and the key-prompt sign all lie below this row.
constexpr int kLowerBandY = 355;

// Where the c-th marker of a sum may draw, or nothing once it lies wholly above the screen.
std::optional<Box> MarkerBox(int sum, float count) {
  if (count >= 70.0F) return std::nullopt;
  const int c = static_cast<int>(count);
  const int x = 50 * sum - 22 + 15 * ((c + 2) % 3);
  const int y = 335 - 15 * ((c - 1) / 3);
  return Box{x - 3, x + 7, y - 10, y};
}

// The whole session from the title: 40,000 throws of mode "2", one key each. The counter stops
// at its largest value while the tally goes on, and nothing ends the run but the used-up keys.
TEST(LongRun, FortyThousandThrowsOfModeTwo) {
  constexpr int kThrows = 40000;
  HeadlessHost::Options options;
  options.keys = testing::Keys("2" + std::string(kThrows, ' '));
  HeadlessHost host(options);
  Session s(host);
  int shown = 0;
  int misnumbered = 0;
  std::int16_t last_counter = 0;
  const ProgramEnd end = testing::ExpectProgramEnd([&] {
    RunProgram(s, {.made = {}, .shown = [&](const GameState& g) {
                     ++shown;
                     if (LastThrow(g).number != shown) ++misnumbered;
                     last_counter = g.ThrowCount;
                   }});
  });
  EXPECT_EQ(end.reason, ProgramEnd::Reason::kScriptExhausted);
  EXPECT_EQ(shown, kThrows);
  EXPECT_EQ(misnumbered, 0) << "the log numbers every throw by its true count";
  EXPECT_EQ(last_counter, 32767);
  EXPECT_EQ(s.game.ThrowCount, 32767);
  float total = 0;
  for (int sum = 2; sum <= 12; ++sum) total += s.game.SumCounts[sum];
  EXPECT_EQ(total, static_cast<float>(kThrows));
  for (const std::uint8_t p : s.machine.console.Pixels.pixels) ASSERT_LE(p, 15);
}

// A mode "2" board that continues a tally just short of the counter's limit, with the sevens
// just short of the count whose marker no longer fits 16 bits. Every throw must change only its
// value fields, its own marker and the rows below the histogram.
TEST(LongRun, ModeTwoCountsOnPastTheThrowCountersLimit) {
  constexpr int kKeys = 600;
  constexpr std::int16_t kStartCount = 32660;
  const float start_counts[11] = {890, 1790, 2690, 3590, 4490, 6610, 4490, 3590, 2690, 1790, 40};
  HeadlessHost::Options options;
  options.keys = testing::Keys(std::string(kKeys, 'x'));
  HeadlessHost host(options);
  Session s(host);
  Machine& m = s.machine;
  SetGraphicsMode(m);
  SetTextColour(m, 7);
  s.game.ModeKey = "2";
  s.game.ThrowCount = kStartCount;
  s.game.throw_number = kStartCount;
  for (int sum = 2; sum <= 12; ++sum) s.game.SumCounts[sum] = start_counts[sum - 2];

  std::vector<ThrowRecord> throws;
  PixelStore before;
  int strays = 0;
  const ThrowObserver check_throw = [&](const GameState& g) {
    const ThrowRecord r = LastThrow(g);
    throws.push_back(r);
    const PixelStore& now = m.console.Pixels;
    const auto marker = MarkerBox(r.sum, s.game.SumCounts[r.sum]);
    for (int y = 0; y < kLowerBandY; ++y) {
      const std::size_t row = static_cast<std::size_t>(y) * kScreenWidth;
      if (std::memcmp(&now.pixels[row], &before.pixels[row], kScreenWidth) == 0) continue;
      for (int x = 0; x < kScreenWidth; ++x) {
        if (now.Get(x, y) == before.Get(x, y) || kValueFields.Holds(x, y)) continue;
        if (marker && marker->Holds(x, y)) continue;
        if (++strays <= 5) {
          ADD_FAILURE() << "throw " << throws.size() << " (sum " << r.sum << ", count "
                        << s.game.SumCounts[r.sum] << ") changed pixel " << x << ", " << y;
        }
      }
    }
    before = now;
  };

  // The board as drawn is the picture before the first throw.
  host.on_key_poll = [&] {
    if (throws.empty()) before = m.console.Pixels;
  };
  const ProgramEnd end =
      testing::ExpectProgramEnd([&] { RunBoard(s, {.made = {}, .shown = check_throw}); });
  EXPECT_EQ(end.reason, ProgramEnd::Reason::kScriptExhausted);
  EXPECT_EQ(strays, 0);

  ASSERT_EQ(throws.size(), static_cast<std::size_t>(kKeys));
  float expected[11];
  std::memcpy(expected, start_counts, sizeof expected);
  for (std::size_t i = 0; i < throws.size(); ++i) {
    const int made = kStartCount + static_cast<int>(i) + 1;
    ASSERT_EQ(throws[i].number, made) << "throw " << i;
    expected[throws[i].sum - 2] += 1.0F;
  }
  float total = 0;
  for (int sum = 2; sum <= 12; ++sum) {
    EXPECT_EQ(s.game.SumCounts[sum], expected[sum - 2]) << sum;
    total += s.game.SumCounts[sum];
  }
  EXPECT_EQ(total, kStartCount + kKeys) << "the tally keeps counting past the counter";
  EXPECT_EQ(s.game.ThrowCount, INT16_MAX);
  EXPECT_GT(s.game.SumCounts[7], 6624.0F) << "the sevens crossed the 16-bit limit of y";
  EXPECT_LT(start_counts[5], 6622.0F);

  // The counter shows " 32767", exactly as that text is lettered at its place.
  testing::TestMachine reference;
  PlotText(reference.m, 120, 410, " 32767", "4", 7, 0);
  for (int y = 390; y <= 415; ++y) {
    for (int x = 110; x <= 250; ++x) {
      ASSERT_EQ(m.console.Pixels.Get(x, y), reference.m.console.Pixels.Get(x, y))
          << "counter pixel " << x << ", " << y;
    }
  }
}

// A mode "1" session with one throw; the end of every run of clock readings with nothing drawn
// and no key taken in between: the pauses, and the one reading of the throw's reseed.
std::vector<std::uint32_t> PauseEnds(std::uint32_t start_ms) {
  HeadlessHost::Options options;
  options.keys = testing::Keys("1 ");
  options.clock_start_ms = start_ms;
  options.tick_ms = 10;
  HeadlessHost host(options);
  Session s(host);
  std::vector<std::uint32_t> ends;
  std::uint64_t version = 0;
  std::uint64_t polls = 0;
  host.on_clock_reading = [&] {
    const std::uint32_t now = (start_ms + (host.clock_readings() - 1) * 10) % Ms(24, 0, 0, 0);
    const bool same_run =
        !ends.empty() && s.machine.console.Pixels.version == version && host.key_polls() == polls;
    if (same_run) {
      ends.back() = now;
    } else {
      ends.push_back(now);
    }
    version = s.machine.console.Pixels.version;
    polls = host.key_polls();
  };
  const ProgramEnd end = testing::ExpectProgramEnd([&] { RunProgram(s); });
  EXPECT_EQ(end.reason, ProgramEnd::Reason::kScriptExhausted);
  return ends;
}

// The clock text reads 24:00:00 from 23:59:59.50 and 00:00:00 after midnight: a pause called
// at second 58 waits for that 0 and then for its target, and the next ones go on as usual.
// At second 57 a pause of 2 ends at 59; the next, called at 59, waits for the minute first.
TEST(LongRun, ModeOnePausesAcrossTheEndOfAMinuteAndOfTheDay) {
  struct Case {
    const char* name;
    std::uint32_t start;
    std::vector<std::uint32_t> ends;
  };
  const Case cases[] = {
      {"midnight",
       Ms(23, 59, 58, 0),
       {// board: 2, 1, 1, 1, 1; the first key prompt: 1
        Ms(0, 0, 1, 50), Ms(0, 0, 2, 50), Ms(0, 0, 3, 50), Ms(0, 0, 4, 50), Ms(0, 0, 5, 50),
        Ms(0, 0, 6, 50),
        // the throw: its reseed, then 2, 1, 1, 1, 1, 1
        Ms(0, 0, 6, 51), Ms(0, 0, 8, 50), Ms(0, 0, 9, 50), Ms(0, 0, 10, 50), Ms(0, 0, 11, 50),
        Ms(0, 0, 12, 50), Ms(0, 0, 13, 50)}},
      {"minute's end",
       Ms(9, 30, 57, 40),
       {Ms(9, 30, 58, 50), Ms(9, 31, 0, 50), Ms(9, 31, 1, 50), Ms(9, 31, 2, 50), Ms(9, 31, 3, 50),
        Ms(9, 31, 4, 50), Ms(9, 31, 4, 51), Ms(9, 31, 6, 50), Ms(9, 31, 7, 50), Ms(9, 31, 8, 50),
        Ms(9, 31, 9, 50), Ms(9, 31, 10, 50), Ms(9, 31, 11, 50)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PauseEnds(c.start), c.ends) << c.name;
  }
}

}  // namespace
}  // namespace augensumme
