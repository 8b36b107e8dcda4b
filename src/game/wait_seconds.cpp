// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/wait_seconds.h"

#include <cstdint>
#include <string>

#include "services/clock.h"

namespace augensumme {

namespace {

// The seconds field of the clock text, 0 to 59.
std::int32_t ReadSeconds(Machine& m) {
  const std::string text = ClockText(m);
  return (text[6] - '0') * 10 + (text[7] - '0');
}

}  // namespace

void WaitSeconds(Machine& m, std::int16_t n) {
  std::int32_t start = ReadSeconds(m);
  // From 58 or 59 the target would lie past 59: wait for the minute to turn first.
  while (start > 57) start = ReadSeconds(m);
  const std::int32_t target = start + n;
  // Equality, not "at least": a reading that jumped past the target waits for it to come round.
  while (ReadSeconds(m) != target) {
  }
}

}  // namespace augensumme
