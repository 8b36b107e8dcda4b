#pragma once

#include <cstdint>

#include "services/int16.h"
#include "services/machine.h"
#include "services/pen.h"
#include "services/pen_raster.h"

namespace augensumme {

// The end of every movement: unless the B prefix is set, the stroke from the pen to the new
// point; unless the N prefix is set, the new point becomes the pen; both prefixes cleared.
// Inline, with strokes that lie on the screen rasterised on the spot, because the lettering
// runs a few hundred thousand movements per second.
inline void FinishMovement(Machine& m, std::int16_t x, std::int16_t y, std::uint8_t x_fraction,
                           std::uint8_t y_fraction) {
  PenState& pen = m.pen;
  if (!pen.blind_prefix) {
    if (OnClip(pen.clip, x, y) && OnClip(pen.clip, pen.x, pen.y)) {
      RasteriseOnScreen(m.console.Pixels, pen.colour, x, y, pen.x, pen.y);
    } else {
      DrawSegment(m, x, y, pen.x, pen.y);
    }
  }
  if (!pen.no_move_prefix) {
    pen.x = x;
    pen.y = y;
    pen.x_fraction = x_fraction;
    pen.y_fraction = y_fraction;
  }
  pen.blind_prefix = false;
  pen.no_move_prefix = false;
}

// Counts times scale / 4, the product wrapping at 16 bits, the quotient truncated toward 0.
inline std::int16_t Scaled(std::int16_t v, std::uint8_t scale) {
  if (scale == 0) return v;
  return static_cast<std::int16_t>(Mul16(v, static_cast<std::int16_t>(scale)) / 4);
}

// A movement while a turn angle is in force.
void MovePenByTurned(Machine& m, std::int16_t dx, std::int16_t dy);

// A relative movement by (dx, dy) units: scaled, rotated when a turn angle is in force, then
// drawn and taken as the pen position as the B and N prefixes say, which it clears.
inline void MovePenBy(Machine& m, std::int16_t dx, std::int16_t dy) {
  const PenState& pen = m.pen;
  dx = Scaled(dx, pen.scale);
  dy = Scaled(dy, pen.scale);
  if (pen.rotation) {
    MovePenByTurned(m, dx, dy);
    return;
  }
  FinishMovement(m, Add16(pen.x, dx), Add16(pen.y, dy), pen.x_fraction, pen.y_fraction);
}

// The movement to the absolute point (x, y), neither scaled nor rotated.
inline void MovePenTo(Machine& m, std::int16_t x, std::int16_t y) {
  FinishMovement(m, x, y, 128, 128);
}

}  // namespace augensumme
