#pragma once

#include <cstdint>
#include <optional>

#include "services/draw_commands_cache.h"
#include "services/fill_workspace.h"

namespace augensumme {

// The three factors of a turn angle, in single precision.
struct Rotation {
  float f1 = 1.0F;  // cos
  float f2 = 0.0F;  // -k sin
  float f3 = 0.0F;  // sin / k
};

struct ClipRectangle {
  std::int16_t left = 0;
  std::int16_t top = 0;
  std::int16_t right = 639;
  std::int16_t bottom = 479;
};

// The one pen of the graphics screen, shared by points, lines and drawing command strings.
struct PenState {
  std::int16_t x = 320;
  std::int16_t y = 240;
  std::uint8_t x_fraction = 128;  // in 1/256 pixel
  std::uint8_t y_fraction = 128;
  std::uint8_t scale = 0;       // 0: counts unchanged; else counts times scale / 4
  bool blind_prefix = false;    // B: the next movement does not draw
  bool no_move_prefix = false;  // N: the next movement leaves the pen where it was
  std::optional<Rotation> rotation;
  std::uint8_t colour = 15;
  ClipRectangle clip;
  FillWorkspace fill;         // scratch memory of the P command
  DrawProgramCache programs;  // the drawing command strings read so far
};

}  // namespace augensumme
