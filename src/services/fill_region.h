// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>

namespace augensumme {

struct Machine;

// Paints with `fill` the 4-connected region around (x, y), which lies in the clip rectangle,
// of pixels that do not have the colour `border`. Nothing is painted when (x, y) has it.
void FillRegion(Machine& m, std::int16_t x, std::int16_t y, std::uint8_t fill, std::uint8_t border);

}  // namespace augensumme
