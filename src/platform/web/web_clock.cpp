#include "platform/web/web_clock.h"

#include <cmath>
#include <cstdint>

namespace augensumme {

ClockReading ClockReadingAt(double local_ms) {
  double ms = std::fmod(std::floor(local_ms), kDayMs);
  if (ms < 0) ms += kDayMs;
  const auto whole = static_cast<std::uint32_t>(ms);
  ClockReading reading;
  reading.hours = static_cast<std::uint8_t>(whole / 3'600'000);
  reading.minutes = static_cast<std::uint8_t>(whole / 60'000 % 60);
  reading.seconds = static_cast<std::uint8_t>(whole / 1000 % 60);
  reading.hundredths = static_cast<std::uint8_t>(whole % 1000 / 10);
  return reading;
}

int RoundedClockSecond(const ClockReading& reading) {
  return reading.hours * 3600 + reading.minutes * 60 + reading.seconds +
         (reading.hundredths >= 50 ? 1 : 0);
}

double MsUntilRoundedSecondChanges(double local_ms) {
  const double into_half = std::fmod(local_ms, 500.0);
  return 500.0 - (into_half < 0 ? into_half + 500.0 : into_half);
}

}  // namespace augensumme
