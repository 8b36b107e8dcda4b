#include "services/draw_commands_movement.h"

#include "services/draw_commands_rotation.h"
#include "services/int16.h"
#include "services/machine.h"
#include "services/pen.h"

namespace augensumme {
namespace {

// Counts times scale / 4, the product wrapping at 16 bits, the quotient truncated toward 0.
std::int16_t Scaled(std::int16_t v, std::uint8_t scale) {
  if (scale == 0) return v;
  return static_cast<std::int16_t>(Mul16(v, static_cast<std::int16_t>(scale)) / 4);
}

// Adds a fraction to the pen's; a carry past 255 adds one whole pixel.
std::int16_t AddWithFraction(std::int16_t pen, std::uint8_t& pen_fraction, RotatedComponent d) {
  const unsigned sum = static_cast<unsigned>(pen_fraction) + d.fraction;
  pen_fraction = static_cast<std::uint8_t>(sum & 0xFFU);
  const std::int16_t whole = sum > 0xFFU ? Add16(d.whole, 1) : d.whole;
  return Add16(pen, whole);
}

void FinishMovement(Machine& m, std::int16_t x, std::int16_t y, std::uint8_t x_fraction,
                    std::uint8_t y_fraction) {
  PenState& pen = m.pen;
  if (!pen.blind_prefix) DrawSegment(m, x, y, pen.x, pen.y);
  if (!pen.no_move_prefix) {
    pen.x = x;
    pen.y = y;
    pen.x_fraction = x_fraction;
    pen.y_fraction = y_fraction;
  }
  pen.blind_prefix = false;
  pen.no_move_prefix = false;
}

}  // namespace

void MovePenBy(Machine& m, std::int16_t dx, std::int16_t dy) {
  const PenState& pen = m.pen;
  dx = Scaled(dx, pen.scale);
  dy = Scaled(dy, pen.scale);
  if (!pen.rotation) {
    FinishMovement(m, Add16(pen.x, dx), Add16(pen.y, dy), pen.x_fraction, pen.y_fraction);
    return;
  }
  const RotatedDisplacement turned = Rotate(*pen.rotation, dx, dy);
  std::uint8_t x_fraction = pen.x_fraction;
  std::uint8_t y_fraction = pen.y_fraction;
  const std::int16_t x = AddWithFraction(pen.x, x_fraction, turned.x);
  const std::int16_t y = AddWithFraction(pen.y, y_fraction, turned.y);
  FinishMovement(m, x, y, x_fraction, y_fraction);
}

void MovePenTo(Machine& m, std::int16_t x, std::int16_t y) {
  FinishMovement(m, x, y, 128, 128);
}

}  // namespace augensumme
