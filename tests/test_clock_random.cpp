// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/headless/headless_host.h"
#include "services/clock.h"
#include "services/machine.h"
#include "services/random.h"
#include "support/test_machine.h"

namespace augensumme {
namespace {

using testing::ClockAt;
using testing::Ms;
using testing::TestMachine;

// Hundredths from 50 on round up and the carry runs through minutes and hours: 10:15:59.50 becomes
// 10:16:00. It stops at the hour, so 23:59:59.50 reads 24:00:00 and not 00:00:00.
TEST(ClockTextTest, RoundsToTheNearestSecondWithoutWrappingTheHour) {
  struct Case {
    std::uint32_t ms;
    const char* text;
  };
  const Case cases[] = {
      {Ms(10, 15, 30, 49), "10:15:30"}, {Ms(10, 15, 30, 50), "10:15:31"},
      {Ms(10, 15, 59, 50), "10:16:00"}, {Ms(9, 59, 59, 99), "10:00:00"},
      {Ms(23, 59, 59, 50), "24:00:00"}, {Ms(0, 0, 0, 0), "00:00:00"},
      {Ms(7, 5, 9, 0), "07:05:09"},
  };
  for (const auto& c : cases) {
    TestMachine t(ClockAt(c.ms), false);
    EXPECT_EQ(ClockText(t.m), c.text);
    // The virtual clock moves with each reading, so a text put together from two readings could
    // mix two moments.
    EXPECT_EQ(t.host.clock_readings(), 1u) << c.text;
  }
}

TEST(SecondsSinceMidnightTest, KeepsTheHundredths) {
  struct Case {
    std::uint32_t ms;
    float seconds;
  };
  const Case cases[] = {
      {Ms(0, 0, 0, 0), 0.0f},
      {Ms(23, 59, 59, 99), 86399.9921875f},
      {Ms(12, 34, 56, 78), 45296.78125f},
      {Ms(10, 15, 30, 50), 36930.5f},  // no rounding to the second
  };
  for (const auto& c : cases) {
    TestMachine t(ClockAt(c.ms), false);
    EXPECT_EQ(SecondsSinceMidnight(t.m), c.seconds) << c.ms;
    EXPECT_EQ(t.host.clock_readings(), 1u) << c.ms;
  }
}

// Every hundredth of the day, against the single nearest to hundredths / 100 found with exact
// arithmetic: a single times 100 and its difference to the hundredths are exact in double.
TEST(SecondsSinceMidnightTest, IsTheNearestSingleForEveryHundredthOfTheDay) {
  // Starting at 0 and moving 10 ms a reading, the clock shows hundredth n at call n, counted from
  // 0. This holds only while each call reads the clock once, which the count at the end confirms.
  TestMachine t(ClockAt(0, 10), false);
  std::uint32_t wrong = 0;
  for (std::uint32_t hundredths = 0; hundredths < 8'640'000; ++hundredths) {
    const float seconds = SecondsSinceMidnight(t.m);
    const double exact = hundredths;
    const double error = std::fabs(static_cast<double>(seconds) * 100.0 - exact);
    // The bounds only give the direction. The lower one is negative so that 0 still has a
    // neighbour below it.
    const float below = std::nextafter(seconds, -1.0f);
    const float above = std::nextafter(seconds, 1e9f);
    const bool nearest = error < std::fabs(static_cast<double>(below) * 100.0 - exact) &&
                         error < std::fabs(static_cast<double>(above) * 100.0 - exact);
    // The count goes up for each wrong value, but only the first five are reported, so a general
    // error does not flood the output with millions of lines.
    if (!nearest && ++wrong <= 5) ADD_FAILURE() << "hundredths " << hundredths;
  }
  EXPECT_EQ(wrong, 0u);
  EXPECT_EQ(t.host.clock_readings(), 8'640'000u);
}

// The low byte of the state, AB in the first two cases, has to survive. The upper two bytes come
// from the bits of the double: 45296.78125 is 40E6 1E19 0000 0000, and the expected 5EFF is the
// exclusive or of its first two words.
TEST(ReseedTest, ReplacesTheMiddleAndHighBytesOnly) {
  struct Case {
    std::uint32_t before;
    double value;
    std::uint32_t after;
  };
  const Case cases[] = {
      {0x1234AB, 0.0, 0x0000AB},
      {0x1234AB, 1.0, 0x3FF0AB},  // 1.0 is 3FF0 0000 0000 0000
      {0x000000, 45296.78125, 0x5EFF00},
      {0xFFFFFF, -2.0, 0xC000FF},  // C000 0000 0000 0000: sign and exponent only
  };
  for (const auto& c : cases) {
    TestMachine t(ClockAt(0), false);
    t.m.random.value = c.before;
    Reseed(t.m, c.value);
    EXPECT_EQ(t.m.random.value, c.after) << c.value;
  }
}

TEST(ReseedTest, FromTheClockDecidesTheDice) {
  TestMachine t(ClockAt(Ms(12, 34, 56, 78)), false);
  // The low byte is 00 because reseeding keeps it; any other value there would change the state
  // after the reseed and both draws below.
  t.m.random.value = 0x123400;
  Reseed(t.m, SecondsSinceMidnight(t.m));
  EXPECT_EQ(t.m.random.value, 0x5EFF00u);

  const float first = NextRandom(t.m);
  EXPECT_EQ(t.m.random.value, 0x62A1C3u);
  const float second = NextRandom(t.m);
  EXPECT_EQ(t.m.random.value, 0x4A857Au);
  // Each value is its state over 2^24; the dice they give are the game's (test_game_flow).
  EXPECT_EQ(first, static_cast<float>(0x62A1C3) / 16777216.0f);
  EXPECT_EQ(second, static_cast<float>(0x4A857A) / 16777216.0f);
}

// Without a reseed the draws follow from the fixed start state alone, so they repeat from run to
// run. The reading count at the end shows that drawing does not consult the clock.
TEST(NextRandomTest, StartsFromTheProgramStartState) {
  TestMachine t(ClockAt(0), false);
  EXPECT_EQ(t.m.random.value, 0x050000u);
  EXPECT_EQ(NextRandom(t.m), 11837123.0f / 16777216.0f);
  EXPECT_EQ(t.m.random.value, 0xB49EC3u);
  NextRandom(t.m);
  EXPECT_EQ(t.m.random.value, 0x888E7Au);
  EXPECT_EQ(t.host.clock_readings(), 0u);
}

// The generator visits every 24-bit state once per period, so its largest value is
// (2^24 - 1) / 2^24 and it never returns 1.0.
TEST(NextRandomTest, RunsThroughAllStatesBelowOne) {
  TestMachine t(ClockAt(0), false);
  const std::uint32_t start = t.m.random.value;
  float largest = 0.0f;
  // The loop draws before it compares, since the state equals start at the outset. The limit ends
  // it after 2^24 + 1 draws if start never comes back, and the period check then fails.
  std::uint32_t period = 0;
  do {
    const float r = NextRandom(t.m);
    ASSERT_LT(r, 1.0f);
    // A single has 24 significant bits and dividing by 2^24 only shifts the exponent, so every
    // state survives the division and this comparison can be exact.
    ASSERT_EQ(r * 16777216.0f, static_cast<float>(t.m.random.value));
    if (r > largest) largest = r;
    ++period;
  } while (t.m.random.value != start && period <= (1u << 24));
  EXPECT_EQ(period, 1u << 24);
  EXPECT_EQ(largest, 16777215.0f / 16777216.0f);
}

}  // namespace
}  // namespace augensumme
