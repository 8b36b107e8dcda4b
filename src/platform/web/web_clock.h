#pragma once

#include "platform/host.h"

namespace augensumme {

inline constexpr double kDayMs = 24.0 * 3600 * 1000;

// The reading of a local time of day given in milliseconds since midnight (as the browser's
// Date gives it); hundredths are the whole hundredths of its second.
ClockReading ClockReadingAt(double local_ms);

// The second nearest to a reading, counted from midnight: what a rounded clock text shows.
int RoundedClockSecond(const ClockReading& reading);

// Milliseconds from `local_ms` until the rounded second next changes, at the next half second.
double MsUntilRoundedSecondChanges(double local_ms);

}  // namespace augensumme
