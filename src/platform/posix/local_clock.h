#pragma once

#include <chrono>
#include <ctime>

#include "platform/host.h"

namespace augensumme {

// One reading of the wall clock: the local time of day and the real time it was taken at.
struct LocalClockSample {
  ClockReading reading;
  timespec real_time{};
};

LocalClockSample ReadLocalClock();

// The local time of day of a real time; hundredths are the whole hundredths of its second.
ClockReading ToLocalReading(const timespec& real_time);

// The second nearest to a reading, counted from midnight: what a rounded clock text shows.
int RoundedSecond(const ClockReading& reading);

// Time from `real_time` until the rounded second next changes, which happens at every half
// second (local offsets are whole seconds, so the real clock's half second is the local one).
std::chrono::nanoseconds UntilRoundedSecondChanges(const timespec& real_time);

}  // namespace augensumme
