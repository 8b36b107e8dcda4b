// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

namespace augensumme {

struct Machine;

// The time of day as "hh:mm:ss", rounded to the nearest second; from 23:59:59.50 on it reads
// "24:00:00". One clock reading.
std::string ClockText(Machine& m);

// Seconds since midnight with hundredths, the single nearest to them. One clock reading.
float SecondsSinceMidnight(Machine& m);

}  // namespace augensumme
