// SPDX-License-Identifier: GPL-2.0-or-later
#include "services/draw_commands/execute.h"

#include <cstdint>

#include "services/console_screen.h"
#include "services/draw_commands/parse.h"
#include "services/draw_commands/rotation.h"
#include "services/fatal_error.h"
#include "services/fill_region.h"
#include "services/int16.h"
#include "services/machine.h"
#include "services/pen.h"

namespace augensumme {
namespace {

// The end of every movement: unless the B prefix is set, the stroke from the pen to the new
// point; unless the N prefix is set, the new point becomes the pen; both prefixes cleared.
void EndMovement(Machine& m, std::int16_t x, std::int16_t y, std::uint8_t x_fraction,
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

// Adds a fraction to the pen's; a carry past 255 adds one whole pixel.
std::int16_t AddWithFraction(std::int16_t pen, std::uint8_t& pen_fraction, RotatedComponent d) {
  const unsigned sum = static_cast<unsigned>(pen_fraction) + d.fraction;
  pen_fraction = static_cast<std::uint8_t>(sum & 0xFFU);
  const std::int16_t whole = sum > 0xFFU ? Add16(d.whole, 1) : d.whole;
  return Add16(pen, whole);
}

// A movement while a turn angle is in force.
void MovePenByTurned(Machine& m, std::int16_t dx, std::int16_t dy) {
  const PenState& pen = m.pen;
  const RotatedDisplacement turned = Rotate(*pen.rotation, dx, dy);
  std::uint8_t x_fraction = pen.x_fraction;
  std::uint8_t y_fraction = pen.y_fraction;
  const std::int16_t x = AddWithFraction(pen.x, x_fraction, turned.x);
  const std::int16_t y = AddWithFraction(pen.y, y_fraction, turned.y);
  EndMovement(m, x, y, x_fraction, y_fraction);
}

// A relative movement by (dx, dy) units: scaled, rotated when a turn angle is in force, then
// drawn and taken as the pen position as the B and N prefixes say, which it clears.
void MovePenBy(Machine& m, std::int16_t dx, std::int16_t dy) {
  const PenState& pen = m.pen;
  dx = Scaled(dx, pen.scale);
  dy = Scaled(dy, pen.scale);
  if (pen.rotation) {
    MovePenByTurned(m, dx, dy);
    return;
  }
  EndMovement(m, Add16(pen.x, dx), Add16(pen.y, dy), pen.x_fraction, pen.y_fraction);
}

// The movement to the absolute point (x, y), neither scaled nor rotated.
void MovePenTo(Machine& m, std::int16_t x, std::int16_t y) {
  EndMovement(m, x, y, 128, 128);
}

// paint -> 'P' fill ',' border
void Paint(Machine& m, std::uint8_t fill, std::uint8_t border) {
  PenState& pen = m.pen;
  pen.colour = fill;
  const ClipRectangle& clip = pen.clip;
  if (pen.x < clip.left || pen.x > clip.right || pen.y < clip.top || pen.y > clip.bottom) return;
  FillRegion(m, pen.x, pen.y, fill, border);
}

}  // namespace

void ExecuteDrawCommands(Machine& m, std::string_view commands) {
  if (!IsGraphicsMode(m)) ReportFatalError(m, kErrorIllegalCall);
  PenState& pen = m.pen;
  pen.blind_prefix = false;
  pen.no_move_prefix = false;
  CompileDrawCommands(commands, m.draw_program);
  using Kind = DrawOp::Kind;
  for (const DrawOp& op : m.draw_program) {
    switch (op.kind) {
      case Kind::kMoveBy:
        pen.blind_prefix = op.blind;
        pen.no_move_prefix = op.no_move;
        MovePenBy(m, op.a, op.b);
        break;
      case Kind::kMoveTo:
        pen.blind_prefix = op.blind;
        pen.no_move_prefix = op.no_move;
        MovePenTo(m, op.a, op.b);
        break;
      case Kind::kBlind:
        pen.blind_prefix = true;
        break;
      case Kind::kNoMove:
        pen.no_move_prefix = true;
        break;
      case Kind::kColour:
        pen.colour = static_cast<std::uint8_t>(op.a);
        break;
      case Kind::kScale:
        pen.scale = static_cast<std::uint8_t>(op.a);
        break;
      case Kind::kTurn:
        pen.rotation = TurnFactors(op.a);
        break;
      case Kind::kPaint:
        Paint(m, static_cast<std::uint8_t>(op.a), static_cast<std::uint8_t>(op.b));
        break;
      case Kind::kRefuse:
        ReportFatalError(m, kErrorIllegalCall);
    }
  }
}

}  // namespace augensumme
