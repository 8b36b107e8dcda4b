// SPDX-License-Identifier: GPL-2.0-or-later
#include "services/clock.h"

#include <cstdint>
#include <string>

#include "services/machine.h"

namespace augensumme {

namespace {

void AppendTwoDigits(std::string& text, unsigned value) {
  text += static_cast<char>('0' + value / 10 % 10);
  text += static_cast<char>('0' + value % 10);
}

}  // namespace

std::string ClockText(Machine& m) {
  // Not wrapped at midnight: the last half second of the day reads 24:00:00.
  const auto second =
      static_cast<unsigned>(RoundedSecond(m.host.ReadClock(ClockGrain::kRoundedSecond)));
  std::string text;
  AppendTwoDigits(text, second / 3600);
  text += ':';
  AppendTwoDigits(text, second / 60 % 60);
  text += ':';
  AppendTwoDigits(text, second % 60);
  return text;
}

float SecondsSinceMidnight(Machine& m) {
  const ClockReading now = m.host.ReadClock(ClockGrain::kHundredth);
  const std::uint32_t hundredths =
      ((now.hours * 60u + now.minutes) * 60u + now.seconds) * 100u + now.hundredths;
  // Both operands are exact in double, and double has more than twice the 24 bits of a single
  // plus two, so rounding the double quotient to single gives the single nearest to the exact
  // quotient: the double rounding cannot change it.
  return static_cast<float>(static_cast<double>(hundredths) / 100.0);
}

}  // namespace augensumme
