// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>

#include "services/pen.h"

namespace augensumme {

// The single-precision factors of a turn of `degrees` counterclockwise on the screen.
Rotation TurnFactors(std::int16_t degrees);

// One component of a rotated displacement: the whole pixels (rounded down) and the rest in
// 1/256 pixel.
struct RotatedComponent {
  std::int16_t whole;
  std::uint8_t fraction;
};

struct RotatedDisplacement {
  RotatedComponent x;
  RotatedComponent y;
};

RotatedDisplacement Rotate(const Rotation& rotation, std::int16_t dx, std::int16_t dy);

}  // namespace augensumme
