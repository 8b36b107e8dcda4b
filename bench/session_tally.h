// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

// What one mode "3" session writes into the picture, counted by the measurement build of the
// core (see CMakeLists.txt). Declared outside the core's namespace, which that build renames.
struct SessionTally {
  std::uint64_t pixel_writes = 0;     // every pixel written, again and again
  std::uint64_t distinct_pixels = 0;  // pixels written at least once
  std::uint64_t changed_pixels = 0;   // pixels whose colour differs at the end from the start
};

// Runs the board and its 180 throws once on the measurement build and counts.
SessionTally TallyMode3Session();

// Called by every raw write of the measurement build while a tally runs.
void CountPixelWrites(std::size_t offset, std::size_t count);
