// SPDX-License-Identifier: GPL-2.0-or-later
#include "services/draw_commands/execute.h"

#include <cstdint>

#include "services/console_screen.h"
#include "services/draw_commands/program_cache.h"
#include "services/draw_commands/rotation.h"
#include "services/fatal_error.h"
#include "services/fill_region.h"
#include "services/int16.h"
#include "services/machine.h"
#include "services/pen.h"

namespace augensumme {
namespace {

// The end of every movement, on the screen's pen: the stroke goes through DrawSegment with
// the new point first.
void EndMovement(Machine& m, std::int16_t x, std::int16_t y, std::uint8_t x_fraction,
                 std::uint8_t y_fraction) {
  PenState& pen = m.pen;
  FinishMovement(
      pen.blind_prefix, pen.no_move_prefix, [&] { DrawSegment(m, x, y, pen.x, pen.y); },
      [&] {
        pen.x = x;
        pen.y = y;
        pen.x_fraction = x_fraction;
        pen.y_fraction = y_fraction;
      });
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

// Draws `stamp` from the pen and leaves the pen as the program would, when all of it lies
// inside the clip rectangle; otherwise does nothing and returns false.
bool DrawAsStamp(Machine& m, const DrawStamp& stamp) {
  PenState& pen = m.pen;
  if (!stamp.usable) return false;
  const std::int32_t x = pen.x;
  const std::int32_t y = pen.y;
  const ClipRectangle& clip = pen.clip;
  if (x + stamp.min_x < clip.left || x + stamp.max_x > clip.right || y + stamp.min_y < clip.top ||
      y + stamp.max_y > clip.bottom) {
    return false;
  }
  PixelStore& store = m.console.Pixels;
  for (const StampRow& row : stamp.rows) {
    const std::uint8_t* colours = &stamp.colours[row.offset];
    if (row.full) {
      store.WriteSpan(x + row.x, y + row.y, colours, row.length);
    } else {
      store.WriteMasked(x + row.x, y + row.y, colours, &stamp.mask[row.offset], row.length);
    }
  }
  // Every point lies on the screen, so no coordinate wrapped; without a turn angle the
  // fractions stay as they are.
  pen.x = static_cast<std::int16_t>(x + stamp.end_x);
  pen.y = static_cast<std::int16_t>(y + stamp.end_y);
  pen.scale = stamp.end_scale;
  if (stamp.sets_colour) pen.colour = stamp.end_colour;
  pen.blind_prefix = stamp.end_blind;
  pen.no_move_prefix = stamp.end_no_move;
  return true;
}

}  // namespace

void ExecuteDrawCommands(Machine& m, std::string_view commands) {
  if (!IsGraphicsMode(m)) ReportFatalError(m, kErrorIllegalCall);
  PenState& pen = m.pen;
  pen.blind_prefix = false;
  pen.no_move_prefix = false;
  CompiledCommands& compiled = m.draw_programs.ProgramOf(commands);
  // The fast case: without a turn angle, a string that lies wholly inside the clip rectangle
  // (all of the program's lettering and shapes) goes as the rows of its stamp. A string drawn
  // only once costs less carried out than made into a stamp, so that is made the second time.
  const bool drawn_before = compiled.drawn_before;
  compiled.drawn_before = true;
  if (!m.plain_drawing && !pen.rotation && compiled.stamped && drawn_before &&
      DrawAsStamp(m, compiled.StampFor(pen.scale, pen.colour))) {
    return;
  }
  using Kind = DrawOp::Kind;
  for (const DrawOp& op : compiled.program) {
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
