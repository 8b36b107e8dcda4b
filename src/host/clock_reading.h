// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <chrono>
#include <cstdint>

namespace augensumme {

// Local time of day as one reading of the clock.
struct ClockReading {
  std::uint8_t hours = 0;       // 0-23
  std::uint8_t minutes = 0;     // 0-59
  std::uint8_t seconds = 0;     // 0-59
  std::uint8_t hundredths = 0;  // 0-99
};

inline constexpr std::uint32_t kDayMs = 24U * 3600 * 1000;

// The reading of a time of day in whole milliseconds since midnight (wrapped into the day):
// hundredths are the whole hundredths of its second.
constexpr ClockReading ClockReadingAtMs(std::uint32_t ms_since_midnight) {
  const std::uint32_t ms = ms_since_midnight % kDayMs;
  ClockReading reading;
  reading.hours = static_cast<std::uint8_t>(ms / 3'600'000);
  reading.minutes = static_cast<std::uint8_t>(ms / 60'000 % 60);
  reading.seconds = static_cast<std::uint8_t>(ms / 1000 % 60);
  reading.hundredths = static_cast<std::uint8_t>(ms % 1000 / 10);
  return reading;
}

// The rounded-second rule of the clock text: a reading shows the second nearest to it, counted
// from midnight. From 23:59:59.50 on that is 86400, the text's "24:00:00".
constexpr int RoundedSecond(const ClockReading& reading) {
  const int second = (reading.hours * 60 + reading.minutes) * 60 + reading.seconds;
  return reading.hundredths >= 50 ? second + 1 : second;
}

// The hundredths since midnight of a reading, 0 to 8,639,999.
constexpr int HundredthOfDay(const ClockReading& reading) {
  return ((reading.hours * 60 + reading.minutes) * 60 + reading.seconds) * 100 + reading.hundredths;
}

// A moment of the local clock: its reading, and how far into its second it was taken (finer
// than the hundredths, for sleeping exactly until the next change).
struct LocalTime {
  ClockReading reading;
  std::chrono::nanoseconds into_second{0};
};

// How finely a reader tells the clock's readings apart, and so which change a loop of such
// readings can be waiting for: the rounded second of the clock text, or the hundredths.
enum class ClockGrain { kRoundedSecond, kHundredth };

// Whether two readings differ as a reader of that grain sees them.
constexpr bool ReadingsDiffer(const ClockReading& a, const ClockReading& b, ClockGrain grain) {
  if (grain == ClockGrain::kRoundedSecond) return RoundedSecond(a) != RoundedSecond(b);
  return a.hours != b.hours || a.minutes != b.minutes || a.seconds != b.seconds ||
         a.hundredths != b.hundredths;
}

// Time from a moment `into_second` past a whole second until the rounded second next changes,
// which is at the next half second; a moment at the half second waits a whole second.
constexpr std::chrono::nanoseconds UntilRoundedSecondChanges(std::chrono::nanoseconds into_second) {
  using std::chrono::milliseconds;
  const auto half = milliseconds(500);
  return into_second < half ? half - into_second : half + milliseconds(1000) - into_second;
}

// Time from a moment `into_second` past a whole second until a reading next changes at
// `grain`: the next half second, or the next whole hundredth.
constexpr std::chrono::nanoseconds UntilReadingChanges(ClockGrain grain,
                                                       std::chrono::nanoseconds into_second) {
  if (grain == ClockGrain::kRoundedSecond) return UntilRoundedSecondChanges(into_second);
  const auto hundredth = std::chrono::milliseconds(10);
  return hundredth - into_second % hundredth;
}

}  // namespace augensumme
