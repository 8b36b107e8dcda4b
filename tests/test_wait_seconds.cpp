// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/wait_seconds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/headless/headless_host.h"
#include "services/machine.h"
#include "support/test_machine.h"

namespace augensumme {
namespace {

using testing::ClockAt;
using testing::Ms;
using testing::TestMachine;

// The pause ends at the first reading whose rounded seconds are the target.
TEST(WaitSecondsTest, EndsAtTheFirstReadingOfTheTargetSecond) {
  struct Case {
    std::uint32_t start_ms;
    std::int16_t n;
    std::uint32_t last_reading_ms;
  };
  const Case cases[] = {
      {Ms(12, 0, 30, 0), 1, Ms(12, 0, 30, 50)},   // 30 -> 31
      {Ms(12, 0, 30, 0), 2, Ms(12, 0, 31, 50)},   // 30 -> 32
      {Ms(12, 0, 30, 49), 1, Ms(12, 0, 30, 50)},  // the change was imminent
      {Ms(12, 0, 57, 0), 1, Ms(12, 0, 57, 50)},   // 57 -> 58, no wait for the minute
      {Ms(12, 0, 57, 0), 2, Ms(12, 0, 58, 50)},   // 57 -> 59
      {Ms(12, 0, 58, 0), 1, Ms(12, 1, 0, 50)},    // 58: first 0, then 1
      {Ms(12, 0, 58, 0), 2, Ms(12, 1, 1, 50)},    // 58: first 0, then 2
      {Ms(12, 0, 59, 20), 1, Ms(12, 1, 0, 50)},   // 59: first 0, then 1
      {Ms(12, 59, 58, 0), 1, Ms(13, 0, 0, 50)},   // the minute and the hour turn
  };
  for (const auto& c : cases) {
    TestMachine t(ClockAt(c.start_ms, 10), false);
    WaitSeconds(t.m, c.n);
    EXPECT_EQ(t.host.clock_readings(), (c.last_reading_ms - c.start_ms) / 10 + 1)
        << c.start_ms << " n=" << c.n;
    EXPECT_EQ(t.host.NextClockMs(), c.last_reading_ms + 10) << c.start_ms << " n=" << c.n;
  }
}

TEST(WaitSecondsTest, BackToBackPausesLastTheirFullSeconds) {
  TestMachine t(ClockAt(Ms(12, 0, 30, 0), 10), false);
  WaitSeconds(t.m, 1);
  const std::uint32_t first_end = t.host.NextClockMs();
  WaitSeconds(t.m, 2);
  EXPECT_EQ(t.host.NextClockMs() - first_end, 2000u);
}

// A clock that steps over the target second waits until that second comes round again.
TEST(WaitSecondsTest, AReadingPastTheTargetDoesNotEndThePause) {
  const std::uint32_t start = Ms(12, 0, 30, 40);
  TestMachine t(ClockAt(start, 1300), false);  // 30.40 (30), then 31.70 (32): 31 skipped
  WaitSeconds(t.m, 1);
  const std::uint32_t last = t.host.NextClockMs() - 1300;
  EXPECT_GT(last - start, 59'000u);
  const std::uint32_t rounded_seconds = (last + 500) / 1000 % 60;
  EXPECT_EQ(rounded_seconds, 31u);
}

}  // namespace
}  // namespace augensumme
