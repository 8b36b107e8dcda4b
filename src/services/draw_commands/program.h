// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "services/int16.h"

namespace augensumme {

// One command of a drawing command string, read and checked, ready to be carried out.
struct DrawOp {
  enum class Kind : std::uint8_t {
    kMoveBy,  // a: dx, b: dy in units, before scaling and rotation
    kMoveTo,  // a: x, b: y in pixels
    kBlind,   // a B prefix that no movement took up before the string ended
    kNoMove,  // an N prefix likewise
    kColour,  // a: the drawing colour, already reduced
    kScale,   // a: 1 to 255
    kTurn,    // a: the turn angle in degrees, 0 to 360
    kPaint,   // a: fill colour, b: border colour, both reduced
    kRefuse,  // a bad command: kErrorIllegalCall; always the last op
  };
  Kind kind = Kind::kRefuse;
  // The B and N prefixes in force for a movement.
  bool blind = false;
  bool no_move = false;
  std::int16_t a = 0;
  std::int16_t b = 0;
};

// A drawing command string as the commands it consists of.
using DrawProgram = std::vector<DrawOp>;

// Counts times scale / 4, the product wrapping at 16 bits, the quotient truncated toward 0.
inline std::int16_t Scaled(std::int16_t v, std::uint8_t scale) {
  if (scale == 0) return v;
  return static_cast<std::int16_t>(Mul16(v, static_cast<std::int16_t>(scale)) / 4);
}

}  // namespace augensumme
