// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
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

// A drawing command string as the commands it consists of. Reading a string depends on
// nothing but its text, so its program can be kept and carried out again.
using DrawProgram = std::vector<DrawOp>;

// The movement rules of the language, for the interpreter and for anything that works out
// what a program draws without carrying it out.
//
// Counts times scale / 4, the product wrapping at 16 bits, the quotient truncated toward 0.
inline std::int16_t Scaled(std::int16_t v, std::uint8_t scale) {
  if (scale == 0) return v;
  return static_cast<std::int16_t>(Mul16(v, static_cast<std::int16_t>(scale)) / 4);
}

// The end of every movement, once its new point is known: unless the B prefix is set,
// `draw_stroke` draws from the pen to the new point; unless the N prefix is set, `take_point`
// makes the new point the pen; then both prefixes are cleared.
template <typename DrawStroke, typename TakePoint>
void FinishMovement(bool& blind_prefix, bool& no_move_prefix, DrawStroke draw_stroke,
                    TakePoint take_point) {
  if (!blind_prefix) draw_stroke();
  if (!no_move_prefix) take_point();
  blind_prefix = false;
  no_move_prefix = false;
}

// One row of what a program draws, relative to the point it starts from: `length` pixels from
// (x, y) rightwards, their colours and, unless every one is set, which of them are.
struct StampRow {
  std::int16_t x;
  std::int16_t y;
  std::uint16_t length;
  bool full;             // every pixel of the row is set
  std::uint32_t offset;  // of the row's colours and mask in DrawStamp::colours and ::mask
};

// What a program draws when no turn angle is in force, worked out once for the scale and the
// drawing colour at its start: every pixel its strokes set, in the colour the last stroke over
// it leaves, row by row, and the pen it leaves. Where every point the pen passes lies inside
// the clip rectangle, writing these rows sets exactly the pixels that carrying out the
// commands one by one sets, since nothing in such a program reads a pixel and a line's pixels
// depend only on where its ends lie relative to each other.
struct DrawStamp {
  bool usable = false;
  std::vector<StampRow> rows;
  std::vector<std::uint8_t> colours;
  std::vector<std::uint8_t> mask;  // 0xFF where a pixel is set, 0 where it keeps its colour
  // Every point the pen passes or draws, relative to the start point.
  std::int32_t min_x = 0, max_x = 0, min_y = 0, max_y = 0;
  std::int32_t end_x = 0, end_y = 0;
  std::uint8_t end_scale = 0;
  std::uint8_t end_colour = 0;
  bool sets_colour = false;  // else the drawing colour stays as it was
  bool end_blind = false;
  bool end_no_move = false;
};

// The stamp of `program` begun at scale `start_scale` in colour `start_colour`; `usable` is
// false where the program moves to an absolute point, turns, fills, fails, or spans 64 pixels
// or more either way.
DrawStamp MakeDrawStamp(const DrawProgram& program, std::uint8_t start_scale,
                        std::uint8_t start_colour);

// Whether the program draws a stroke before it sets the drawing colour.
bool DrawsBeforeSettingColour(const DrawProgram& program);

// A string read into its program, with the stamps made of it so far, one per start: the scale,
// and the drawing colour for a program that draws before it sets one.
struct CompiledCommands {
  DrawProgram program;
  bool uses_start_colour = false;
  bool stamped = true;  // whether stamps are made of it at all
  bool drawn_before = false;
  struct Start {
    std::uint8_t scale;
    std::uint8_t colour;
  };
  std::vector<std::pair<Start, DrawStamp>> stamps;

  // The stamp for a start, made now unless it was made before; an unusable one once the
  // string has stamps for eight starts.
  const DrawStamp& StampFor(std::uint8_t start_scale, std::uint8_t start_colour);
};

}  // namespace augensumme
