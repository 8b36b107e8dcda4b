#pragma once

#include <cstdint>
#include <vector>

// One write into the PixelStore: the pixel's offset from the top left, row by row, and the
// colour written.
struct LoggedPixelWrite {
  std::uint32_t offset;
  std::uint8_t colour;
};

// Every pixel write of one mode "3" session (the board and its 180 throws), in order. Runs
// the session once on the copy of the core built with the write log.
std::vector<LoggedPixelWrite> LogMode3SessionPixelWrites();
