// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <chrono>
#include <ctime>

#include "host/host.h"

namespace augensumme {

// One reading of the wall clock: the local time of day and the real time it was taken at.
struct LocalClockSample {
  ClockReading reading;
  timespec real_time{};

  // Local offsets are whole seconds, so the real clock's fraction of a second is the local one.
  LocalTime local_time() const {
    return LocalTime{reading, std::chrono::nanoseconds(real_time.tv_nsec)};
  }
};

LocalClockSample ReadLocalClock();

// The local time of day of a real time; hundredths are the whole hundredths of its second.
ClockReading ToLocalReading(const timespec& real_time);

}  // namespace augensumme
