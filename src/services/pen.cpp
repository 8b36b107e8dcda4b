// SPDX-License-Identifier: GPL-2.0-or-later
#include "services/pen.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "services/colour_number.h"
#include "services/console_screen.h"
#include "services/fatal_error.h"
#include "services/int16.h"
#include "services/machine.h"

namespace augensumme {
namespace {

constexpr unsigned kLeft = 1;
constexpr unsigned kRight = 2;
constexpr unsigned kTop = 4;
constexpr unsigned kBottom = 8;

// The quotient of a division fits 15 bits only while its dividend is at most 14 significant
// bits longer than its divisor; beyond that the crossing cannot be computed.
constexpr int kMaxQuotientBits = 14;

struct Point {
  std::int32_t x;
  std::int32_t y;
};

unsigned Outcode(const ClipRectangle& clip, Point p) {
  unsigned code = 0;
  if (p.x < clip.left) code |= kLeft;
  if (p.x > clip.right) code |= kRight;
  if (p.y < clip.top) code |= kTop;
  if (p.y > clip.bottom) code |= kBottom;
  return code;
}

int SignificantBits(std::int64_t value) {
  std::uint64_t magnitude = static_cast<std::uint64_t>(value < 0 ? -value : value);
  int bits = 0;
  while (magnitude != 0) {
    ++bits;
    magnitude >>= 1;
  }
  return bits;
}

std::int64_t CheckedDivide(Machine& m, std::int64_t dividend, std::int64_t divisor) {
  if (SignificantBits(dividend) > SignificantBits(divisor) + kMaxQuotientBits) {
    ReportFatalError(m, kErrorOverflow);
  }
  return dividend / divisor;  // truncates toward zero
}

std::int64_t FloorHalf(std::int64_t v) {
  return v >= 0 ? v / 2 : -((-v + 1) / 2);
}

// The other coordinate where the line from (a1, b1) to (a2, b2) meets a = edge, rounded to
// the nearest pixel. `a` is the coordinate the edge fixes.
std::int32_t Crossing(Machine& m, std::int32_t a1, std::int32_t b1, std::int32_t a2,
                      std::int32_t b2, std::int32_t edge) {
  const std::int64_t span = a2 - a1;
  const std::int64_t to_edge = edge - a1;
  const std::int64_t rise = b2 - b1;
  const std::int64_t whole = CheckedDivide(m, rise, span);
  const std::int64_t rem = rise - whole * span;
  const std::int64_t v = CheckedDivide(m, 2 * rem * to_edge, span);
  const std::int64_t rounded = v >= 0 ? (v + 1) / 2 : FloorHalf(v);
  return Wrap16(static_cast<std::int32_t>(b1 + whole * to_edge + rounded));
}

// Moves `p` onto the first edge its outcode names, in the order left, right, top, bottom.
void MoveOntoEdge(Machine& m, const ClipRectangle& clip, unsigned code, Point& p, Point other) {
  if ((code & (kLeft | kRight)) != 0) {
    const std::int32_t edge = (code & kLeft) != 0 ? clip.left : clip.right;
    p = {edge, Crossing(m, p.x, p.y, other.x, other.y, edge)};
  } else {
    const std::int32_t edge = (code & kTop) != 0 ? clip.top : clip.bottom;
    p = {Crossing(m, p.y, p.x, other.y, other.x, edge), edge};
  }
}

}  // namespace

void ResetDrawingState(Machine& m) {
  PenState& pen = m.pen;
  pen.scale = 0;
  pen.rotation.reset();
  pen.blind_prefix = false;
  pen.no_move_prefix = false;
  pen.clip = ClipRectangle{};
  pen.x = static_cast<std::int16_t>(pen.clip.left + (pen.clip.right - pen.clip.left + 1) / 2);
  pen.y = static_cast<std::int16_t>(pen.clip.top + (pen.clip.bottom - pen.clip.top + 1) / 2);
  pen.x_fraction = 128;
  pen.y_fraction = 128;
  pen.colour = m.console.ForegroundColour;
}

void PlotPoint(Machine& m, std::int16_t x, std::int16_t y, std::int16_t colour) {
  if (!IsGraphicsMode(m)) ReportFatalError(m, kErrorIllegalCall);
  PenState& pen = m.pen;
  pen.colour = ReduceColourNumber(colour);
  pen.x = x;
  pen.y = y;
  pen.x_fraction = 128;
  pen.y_fraction = 128;
  const ClipRectangle& clip = pen.clip;
  if (x >= clip.left && x <= clip.right && y >= clip.top && y <= clip.bottom) {
    m.console.Pixels.Set(x, y, pen.colour);
  }
}

void DrawLine(Machine& m, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  if (!IsGraphicsMode(m)) ReportFatalError(m, kErrorIllegalCall);
  PenState& pen = m.pen;
  pen.x = x2;
  pen.y = y2;
  pen.x_fraction = 128;
  pen.y_fraction = 128;
  pen.colour = m.console.ForegroundColour;
  DrawSegment(m, x1, y1, x2, y2);
}

void DrawSegment(Machine& m, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  const ClipRectangle& clip = m.pen.clip;
  Point first{x1, y1};
  Point second{x2, y2};
  // Every move takes a point onto an edge between the two ends, so the ends only come
  // closer and the loop ends.
  for (;;) {
    const unsigned first_code = Outcode(clip, first);
    const unsigned second_code = Outcode(clip, second);
    if ((first_code | second_code) == 0) break;
    if ((first_code & second_code) != 0) return;
    if (first_code != 0) {
      MoveOntoEdge(m, clip, first_code, first, second);
    } else {
      MoveOntoEdge(m, clip, second_code, second, first);
    }
  }
  RasteriseOnScreen(m.console.Pixels, m.pen.colour, first.x, first.y, second.x, second.y);
}

void RasteriseOnScreen(PixelStore& store, std::uint8_t colour, std::int32_t x1, std::int32_t y1,
                       std::int32_t x2, std::int32_t y2) {
  // Rows, columns and 45-degree diagonals, all that the program's shapes and lettering draw,
  // are plain runs.
  const std::int32_t width = std::abs(x2 - x1);
  const std::int32_t height = std::abs(y2 - y1);
  if (width == 0 || height == 0 || width == height) {
    if (x2 < x1 || (x2 == x1 && y2 < y1)) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    const int dx = width == 0 ? 0 : 1;
    const int dy = height == 0 ? 0 : (y2 < y1 ? -1 : 1);
    store.WriteRun(x1, y1, dx, dy, std::max(width, height) + 1, colour);
    return;
  }
  TraceLine(x1, y1, x2, y2, [&](std::int32_t x, std::int32_t y) { store.Set(x, y, colour); });
}

}  // namespace augensumme
