/*
 * Moves the pen by a displacement turned through the angle in force, carrying 1/256 pixel
 * remainders from one movement to the next, and leaves the stroke and the new position to
 * FinishMovement.
 */
#include "services/draw_commands_movement.h"

#include "services/draw_commands_rotation.h"

namespace augensumme {
namespace {

// Adds a fraction to the pen's; a carry past 255 adds one whole pixel.
std::int16_t AddWithFraction(std::int16_t pen, std::uint8_t& pen_fraction, RotatedComponent d) {
  // The whole part is rounded down, so negative steps work too: pen 10 with fraction 128, moved by
  // half a pixel back (-1 and 128), sums to 256, which carries and gives 10 with fraction 0.
  const unsigned sum = static_cast<unsigned>(pen_fraction) + d.fraction;
  pen_fraction = static_cast<std::uint8_t>(sum & 0xFFU);
  const std::int16_t whole = sum > 0xFFU ? Add16(d.whole, 1) : d.whole;
  return Add16(pen, whole);
}

}  // namespace

void MovePenByTurned(Machine& m, std::int16_t dx, std::int16_t dy) {
  const PenState& pen = m.pen;
  const RotatedDisplacement turned = Rotate(*pen.rotation, dx, dy);
  // Worked out on copies, because with the N prefix set the pen must keep its old fractions.
  std::uint8_t x_fraction = pen.x_fraction;
  std::uint8_t y_fraction = pen.y_fraction;
  const std::int16_t x = AddWithFraction(pen.x, x_fraction, turned.x);
  const std::int16_t y = AddWithFraction(pen.y, y_fraction, turned.y);
  FinishMovement(m, x, y, x_fraction, y_fraction);
}

}  // namespace augensumme
