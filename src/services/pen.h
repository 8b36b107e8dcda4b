// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "host/picture.h"

namespace augensumme {

struct Machine;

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
};

// The pen as `from` leaves it, moved to (x, y), with its own clip rectangle kept: every field
// but the clip. Field by field, since a copy of the whole struct and then of the clip back
// goes as a slow string move.
inline void TakePenKeepingClip(PenState& pen, const PenState& from, std::int16_t x,
                               std::int16_t y) {
  pen.x = x;
  pen.y = y;
  pen.x_fraction = from.x_fraction;
  pen.y_fraction = from.y_fraction;
  pen.scale = from.scale;
  pen.blind_prefix = from.blind_prefix;
  pen.no_move_prefix = from.no_move_prefix;
  pen.rotation = from.rotation;
  pen.colour = from.colour;
}

// Restores the initial pen: scale 0, no rotation, no prefixes, the whole screen as clip
// rectangle, the pen at its centre and the drawing colour the console's foreground colour.
void ResetDrawingState(Machine& m);

// Sets the drawing colour, puts the pen at (x, y) and sets that pixel if it is on the screen.
void PlotPoint(Machine& m, std::int16_t x, std::int16_t y, std::int16_t colour);

// The solid line in the console's foreground colour; the pen ends at (x2, y2).
void DrawLine(Machine& m, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);

// Clips the line to the clip rectangle and rasterises what is left in the drawing colour.
// Moves (x1, y1) first when both ends lie outside. Does not move the pen.
void DrawSegment(Machine& m, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);

inline bool OnClip(const ClipRectangle& clip, std::int32_t x, std::int32_t y) {
  return x >= clip.left && x <= clip.right && y >= clip.top && y <= clip.bottom;
}

// Visits the pixels of the line from (x1, y1) to (x2, y2) in the order the pen sets them.
// Traced from the end with the smaller x, so the pixels do not depend on the order of the
// ends; the minor coordinate steps once its exact value is a quarter past a pixel. The pixels
// depend only on the ends' difference, not on where the line lies.
template <typename Visit>
void TraceLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Visit visit) {
  if (x2 < x1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const std::int32_t dx = x2 - x1;
  const std::int32_t m = y2 < y1 ? y1 - y2 : y2 - y1;
  const std::int32_t y_step = y2 < y1 ? -1 : 1;
  std::int32_t x = x1;
  std::int32_t y = y1;
  if (m <= dx) {
    std::int32_t error = 4 * m - dx;
    for (std::int32_t i = 0; i <= dx; ++i, ++x) {
      visit(x, y);
      if (error < 0) {
        error += 4 * m;
      } else {
        error += 4 * (m - dx);
        y += y_step;
      }
    }
  } else {
    std::int32_t error = 4 * dx - m;
    for (std::int32_t i = 0; i <= m; ++i, y += y_step) {
      visit(x, y);
      if (error < 0) {
        error += 4 * dx;
      } else {
        error += 4 * (dx - m);
        ++x;
      }
    }
  }
}

// Sets the pixels of a line whose ends both lie on the screen, as TraceLine visits them.
void RasteriseOnScreen(PixelStore& store, std::uint8_t colour, std::int32_t x1, std::int32_t y1,
                       std::int32_t x2, std::int32_t y2);

}  // namespace augensumme
