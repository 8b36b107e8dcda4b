// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/web_clock.h"

#include <cmath>
#include <cstdint>

namespace augensumme {

// Wraps the time into one day, negative values too, so -1 becomes the last millisecond before
// midnight, then splits it.
LocalTime LocalTimeAt(double local_ms) {
  double ms = std::fmod(std::floor(local_ms), double{kDayMs});
  if (ms < 0) ms += kDayMs;
  const auto whole = static_cast<std::uint32_t>(ms);
  return LocalTime{ClockReadingAtMs(whole), std::chrono::milliseconds(whole % 1000)};
}

}  // namespace augensumme
