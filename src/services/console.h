#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/picture.h"

namespace augensumme {

struct Machine;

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
  std::uint8_t OutputColumn = 1;
  PixelStore Pixels;
};

void SetGraphicsMode(Machine& m);
void ClearScreen(Machine& m);
void SetCursor(Machine& m, std::int16_t row, std::int16_t column);
void SetTextColour(Machine& m, std::int16_t colour);
void PrintText(Machine& m, std::string_view text, bool end_line = false);
void PrintTab(Machine& m, std::int16_t column);
// Ends the current line: column 1 of the next row, scrolling at the bottom of the scroll
// area; on redirected output the bytes 13, 10.
void LineEnd(Machine& m);
void Beep(Machine& m);
// The next key as 0, 1 or 2 bytes; never waits (except on redirected input).
std::string PollKey(Machine& m);
bool IsGraphicsMode(const Machine& m);

// Pixel access for the pen; coordinates must lie on the screen.
void WritePixel(Machine& m, int x, int y, std::uint8_t colour);
std::uint8_t ReadPixel(const Machine& m, int x, int y);

}  // namespace augensumme
