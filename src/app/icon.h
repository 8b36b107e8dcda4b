// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace augensumme {

// The program's icon at its drawn size: a square of palette colour indices, or kIconClear
// where the icon is see-through (its rounded corners).
struct IconPicture {
  static constexpr std::uint8_t kIconClear = 0xFF;

  int size_px = 0;
  std::vector<std::uint8_t> indices;  // row by row from the top left

  std::uint8_t At(int x, int y) const { return indices[static_cast<std::size_t>(y * size_px + x)]; }
};

// The icon as pixels of 0xAARRGGBB, row by row, size_px x size_px.
struct IconImage {
  int size_px = 0;
  std::vector<std::uint32_t> argb;
};

// Draws the icon with the program's own services on a headless machine: a die value in the
// large lettering beside a histogram marker, on the board's black, cut to a square.
IconPicture DrawIconPicture();

// The icon scaled to size_px x size_px (at least 1), pixel look kept: each target pixel takes
// the most frequent colour among the drawn pixels it covers, so thin strokes survive a
// reduction.
IconImage ScaleIcon(const IconPicture& picture, int size_px);

}  // namespace augensumme
