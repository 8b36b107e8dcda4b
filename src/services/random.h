// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

namespace augensumme {

struct Machine;

// Replaces bits 8-23 of the generator's state with bytes 4-7 of `value`; bits 0-7 stay.
void Reseed(Machine& m, double value);

// The next value k / 2^24 of the generator, 0 <= k < 2^24.
float NextRandom(Machine& m);

}  // namespace augensumme
