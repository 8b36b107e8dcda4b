#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/picture.h"
#include "services/pen_pixels.h"
#include "services/pen_state.h"

namespace augensumme {

inline bool OnClip(const ClipRectangle& clip, std::int32_t x, std::int32_t y) {
  return x >= clip.left && x <= clip.right && y >= clip.top && y <= clip.bottom;
}

// Sets the pixels of a line whose ends both lie on the screen. Traced from the end with the
// smaller x, so the pixels do not depend on the order of the ends; the minor coordinate
// steps once its exact value is a quarter past a pixel. Rows, columns and 45-degree
// diagonals, all that the program's shapes and lettering draw, are plain runs.
inline void RasteriseOnScreen(PixelStore& store, std::uint8_t colour, std::int32_t x1,
                              std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  if (x2 < x1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int dx = x2 - x1;
  const int dy = y2 - y1;
  const int m = std::abs(dy);
  const std::ptrdiff_t row_step = dy < 0 ? -kPenStepDown : kPenStepDown;
  std::size_t offset = PixelOffset(x1, y1);
  store.MarkChanged();
  if (m == 0 || dx == 0 || m == dx) {
    const std::ptrdiff_t run_step = (dx == 0 ? 0 : kPenStepRight) + (m == 0 ? 0 : row_step);
    WritePenRun(store, offset, run_step, std::max(dx, m) + 1, colour);
    return;
  }
  if (m < dx) {
    int error = 4 * m - dx;
    for (int i = 0; i <= dx; ++i, offset += kPenStepRight) {
      WritePenPixel(store, offset, colour);
      if (error < 0) {
        error += 4 * m;
      } else {
        error += 4 * (m - dx);
        offset += static_cast<std::size_t>(row_step);
      }
    }
  } else {
    int error = 4 * dx - m;
    for (int i = 0; i <= m; ++i, offset += static_cast<std::size_t>(row_step)) {
      WritePenPixel(store, offset, colour);
      if (error < 0) {
        error += 4 * dx;
      } else {
        error += 4 * (dx - m);
        offset += kPenStepRight;
      }
    }
  }
}

}  // namespace augensumme
