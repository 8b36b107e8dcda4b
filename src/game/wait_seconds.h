// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>

namespace augensumme {

struct Machine;

// Returns when the seconds of the clock text have moved on by n (1 or 2) from the call.
void WaitSeconds(Machine& m, std::int16_t n);

}  // namespace augensumme
