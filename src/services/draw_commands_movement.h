#pragma once

#include <cstdint>

namespace augensumme {

struct Machine;

// A relative movement by (dx, dy) units: scaled, rotated when a turn angle is in force, then
// drawn and taken as the pen position as the B and N prefixes say, which it clears.
void MovePenBy(Machine& m, std::int16_t dx, std::int16_t dy);

// The movement to the absolute point (x, y), neither scaled nor rotated.
void MovePenTo(Machine& m, std::int16_t x, std::int16_t y);

}  // namespace augensumme
