// SPDX-License-Identifier: GPL-2.0-or-later
// The rounded-second rule that the clock text and both hosts' sleeping follow.
#include <gtest/gtest.h>

#include "host/clock_reading.h"

namespace augensumme {
namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

// The result runs from 0 to 86400, both included: the last half second of the day gives 86400,
// which stays distinct from the 0 of midnight.
TEST(RoundedSecond, ChangesAtTheHalfSecondAndReaches86400) {
  EXPECT_EQ(RoundedSecond({10, 15, 30, 49}), (10 * 60 + 15) * 60 + 30);
  EXPECT_EQ(RoundedSecond({10, 15, 30, 50}), (10 * 60 + 15) * 60 + 31);
  EXPECT_EQ(RoundedSecond({10, 15, 59, 50}), (10 * 60 + 16) * 60);
  EXPECT_EQ(RoundedSecond({23, 59, 59, 49}), 24 * 3600 - 1);
  EXPECT_EQ(RoundedSecond({23, 59, 59, 50}), 24 * 3600);
  EXPECT_EQ(RoundedSecond({0, 0, 0, 0}), 0);
}

// The argument is the time since the last whole second. At exactly 500 ms the change has just
// happened, so a full second remains, not zero. From 750 ms the next change is at 1500, hence 750.
TEST(RoundedSecond, NextChangeIsAtTheNextHalfSecond) {
  EXPECT_EQ(UntilRoundedSecondChanges(nanoseconds(0)), milliseconds(500));
  EXPECT_EQ(UntilRoundedSecondChanges(milliseconds(499)), milliseconds(1));
  EXPECT_EQ(UntilRoundedSecondChanges(milliseconds(500)), milliseconds(1000));
  EXPECT_EQ(UntilRoundedSecondChanges(milliseconds(750)), milliseconds(750));
  EXPECT_EQ(UntilRoundedSecondChanges(nanoseconds(999'999'999)), nanoseconds(500'000'001));
}

// Milliseconds are cut to hundredths, not rounded: 987 gives 98. A value past the end of the day
// starts again at 00:00:00.
TEST(ClockReadingAtMs, SplitsTheDayAndWrapsAtMidnight) {
  const ClockReading r = ClockReadingAtMs(((13 * 60 + 5) * 60 + 9) * 1000 + 987);
  EXPECT_EQ(r.hours, 13);
  EXPECT_EQ(r.minutes, 5);
  EXPECT_EQ(r.seconds, 9);
  EXPECT_EQ(r.hundredths, 98);
  EXPECT_EQ(ClockReadingAtMs(kDayMs - 1).hundredths, 99);
  EXPECT_EQ(ClockReadingAtMs(kDayMs + 1000).seconds, 1);
  EXPECT_EQ(ClockReadingAtMs(kDayMs + 1000).hours, 0);
}

}  // namespace
}  // namespace augensumme
