// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/posix/local_clock.h"

namespace augensumme {
namespace {
// Splits a real time into the local time of day, down to hundredths of a second. A sample takes
// the clock once and derives its reading from that same value, so the two cannot fall on different
// sides of a second.
constexpr long kNanosPerHundredth = 10'000'000;
}  // namespace

ClockReading ToLocalReading(const timespec& real_time) {
  std::tm local{};
  const std::time_t seconds = real_time.tv_sec;
  localtime_r(&seconds, &local);
  ClockReading reading;
  reading.hours = static_cast<std::uint8_t>(local.tm_hour);
  reading.minutes = static_cast<std::uint8_t>(local.tm_min);
  // A leap second reads as second 59 again rather than as 60.
  reading.seconds = static_cast<std::uint8_t>(local.tm_sec > 59 ? 59 : local.tm_sec);
  // Division drops the rest: 987,654,321 ns gives 98, so the result stays within 0 to 99.
  reading.hundredths = static_cast<std::uint8_t>(real_time.tv_nsec / kNanosPerHundredth);
  return reading;
}

LocalClockSample ReadLocalClock() {
  LocalClockSample sample;
  clock_gettime(CLOCK_REALTIME, &sample.real_time);
  sample.reading = ToLocalReading(sample.real_time);
  return sample;
}

}  // namespace augensumme
