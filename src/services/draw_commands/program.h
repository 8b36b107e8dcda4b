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
    kRefuse,  // a bad command: error 5; always the last op
  };
  Kind kind;
  // The B and N prefixes in force for a movement.
  bool blind = false;
  bool no_move = false;
  std::int16_t a = 0;
  std::int16_t b = 0;
};

// A drawing command string as the commands it consists of. Reading a string depends on
// nothing but its text, so its program can be kept and carried out again.
using DrawProgram = std::vector<DrawOp>;

// Counts times scale / 4, the product wrapping at 16 bits, the quotient truncated toward 0.
inline std::int16_t Scaled(std::int16_t v, std::uint8_t scale) {
  if (scale == 0) return v;
  return static_cast<std::int16_t>(Mul16(v, static_cast<std::int16_t>(scale)) / 4);
}

// A run of pixels of one colour along a row or down a column, relative to the point a
// program starts from.
struct StampSpan {
  std::int16_t x;
  std::int16_t y;
  std::uint16_t length;
  bool down;            // down a column; else along a row, rightwards
  std::uint8_t colour;  // or DrawStamp::kStartColour
};

// What a program draws when no turn angle is in force, worked out once for a scale at its
// start: every pixel its strokes set, each once and in the colour the last stroke over it
// leaves, as spans relative to the start point, and the pen it leaves. Where every point the
// pen passes lies inside the clip rectangle, writing these spans sets exactly the pixels that
// carrying out the commands one by one sets, since nothing in such a program reads a pixel
// and a line's pixels depend only on where its ends lie relative to each other.
struct DrawStamp {
  static constexpr std::uint8_t kStartColour = 0xFF;  // the drawing colour at the start

  bool usable = false;
  std::vector<StampSpan> spans;
  // Every point the pen passes or draws, relative to the start point.
  std::int32_t min_x = 0, max_x = 0, min_y = 0, max_y = 0;
  std::int32_t end_x = 0, end_y = 0;
  std::uint8_t end_scale = 0;
  std::uint8_t end_colour = kStartColour;
  bool end_blind = false;
  bool end_no_move = false;
};

// The stamp of `program` begun at scale `start_scale`; `usable` is false where the program
// moves to an absolute point, turns, fills, fails, or spans more than the screen.
DrawStamp MakeDrawStamp(const DrawProgram& program, std::uint8_t start_scale);

// A string read into its program, with the stamps made of it so far, one per starting scale.
struct CompiledCommands {
  DrawProgram program;
  std::vector<std::pair<std::uint8_t, DrawStamp>> stamps;

  const DrawStamp& StampFor(std::uint8_t start_scale);
};

}  // namespace augensumme
