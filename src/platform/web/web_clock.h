// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "host/clock_reading.h"

namespace augensumme {

// The local time of day given in milliseconds since midnight, as the browser's Date gives it
// (wrapped into the day; hundredths are the whole hundredths of its second).
LocalTime LocalTimeAt(double local_ms);

}  // namespace augensumme
