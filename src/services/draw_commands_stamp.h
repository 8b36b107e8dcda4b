#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "services/draw_commands_program.h"

namespace augensumme {

struct Machine;

// What a program draws when no turn angle is in force, worked out once for a scale at its
// start: its strokes as runs of pixels relative to the start point, in drawing order, and the
// pen it leaves. Where every point the pen passes lies on the screen, writing these runs is
// exactly what carrying out the commands one by one writes, without reading them again. The
// program's lettering and shapes are made of nothing but rows, columns and diagonals; any
// other program has no stamp.
struct DrawStamp {
  static constexpr std::uint8_t kStartColour = 0xFF;  // the drawing colour at the start

  struct Run {
    std::int32_t x, y;  // the first pixel, relative to the start point
    std::ptrdiff_t step;
    int count;
    std::uint8_t colour;  // or kStartColour
  };

  bool usable = false;
  std::vector<Run> runs;
  // Every point the pen passes or draws, relative to the start point.
  std::int32_t min_x = 0, max_x = 0, min_y = 0, max_y = 0;
  std::int32_t end_x = 0, end_y = 0;
  std::uint8_t end_scale = 0;
  std::uint8_t end_colour = kStartColour;
  bool end_blind = false;
  bool end_no_move = false;
};

// The stamp of `program` begun at scale `start_scale`; `usable` is false where the program
// moves to an absolute point, turns, fills, fails or draws a line of another slope.
DrawStamp MakeDrawStamp(const DrawProgram& program, std::uint8_t start_scale);

// Draws `stamp` from the pen and leaves the pen as the program would, when no turn angle is in
// force and all of it lies inside the clip rectangle; otherwise does nothing and returns false.
bool ApplyDrawStamp(Machine& m, const DrawStamp& stamp);

}  // namespace augensumme
