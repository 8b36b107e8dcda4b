// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>

#include "host/picture.h"

namespace augensumme {

// The console's state. Its operations: console_screen.h (the picture), console_text.h (the
// text layer), console_keys.h (keyboard and bell).
//
// The text layer over the 640 x 480 picture: 80 columns by 30 rows of 8 x 16 cells.
struct Console {
  bool graphics_mode = false;
  std::uint8_t CursorRow = 1;
  std::uint8_t CursorColumn = 1;  // 81: behind column 80, the next character ends the line
  std::uint8_t LineWidth = 80;
  std::uint8_t ScrollTop = 1;
  std::uint8_t ScrollBottom = 29;
  std::uint8_t LastRow = 30;
  std::uint8_t ForegroundColour = 15;
  std::uint8_t BackgroundColour = 0;
  // Column of redirected standard output, counted like the screen's (1 after a line end).
  std::uint8_t output_column = 1;
  PixelStore Pixels;
};

}  // namespace augensumme
