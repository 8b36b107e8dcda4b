// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <bitset>
#include <cstdint>
#include <vector>

#include "host/picture.h"
#include "platform/sdl/window_layout.h"

namespace augensumme {

// A 32-bit pixel buffer, such as a locked window surface.
struct TargetPixels {
  std::uint32_t* pixels = nullptr;
  int pitch_pixels = 0;  // pixels from one row to the next
  int width = 0;
  int height = 0;
};

// How red, green and blue of 8 bits each sit in a 32-bit target pixel; `fixed_bits` are set
// in every pixel (an opaque alpha).
struct PixelPacking {
  int red_shift = 16;
  int green_shift = 8;
  int blue_shift = 0;
  std::uint32_t fixed_bits = 0;

  std::uint32_t Pack(std::uint32_t red, std::uint32_t green, std::uint32_t blue) const {
    return fixed_bits | red << red_shift | green << green_shift | blue << blue_shift;
  }
};

// The picture's 16 colours and the target's pixel layout.
struct PictureColours {
  Palette rgb{};
  PixelPacking packing{};
};

// Picture rows to paint, one bit each.
using RowSet = std::bitset<kScreenHeight>;

// Target rows [first, end).
struct RowSpan {
  int first = 0;
  int end = 0;
  friend bool operator==(const RowSpan&, const RowSpan&) = default;
};

// Fills everything of the target outside `rect` with `colour`.
void FillAroundPicture(const TargetPixels& target, const PictureRect& rect, std::uint32_t colour);

// Paints the target rows of `rect` that show any of the picture `rows`, and returns them as
// spans, top to bottom. The scaling follows from the rect's size:
// - a whole multiple of 640 x 480 repeats every pixel (nearest neighbour, exact);
// - larger, but no whole multiple: "sharp bilinear", every pixel repeated up to the next
//   whole multiple, then reduced to the rect's size by linear interpolation;
// - smaller than 640 x 480: area averaging, every target pixel the mean of the picture area
//   it covers, so no row or column of the picture is ever left out.
std::vector<RowSpan> PaintPicture(const PixelStore& store, const PictureColours& colours,
                                  const PictureRect& rect, const TargetPixels& target,
                                  const RowSet& rows);

// The three ways, for the tests; PaintPicture picks one.
std::vector<RowSpan> PaintWholeScale(const PixelStore& store, const PictureColours& colours,
                                     const PictureRect& rect, const TargetPixels& target,
                                     const RowSet& rows);
std::vector<RowSpan> PaintSharpBilinear(const PixelStore& store, const PictureColours& colours,
                                        const PictureRect& rect, const TargetPixels& target,
                                        const RowSet& rows);
std::vector<RowSpan> PaintAreaAverage(const PixelStore& store, const PictureColours& colours,
                                      const PictureRect& rect, const TargetPixels& target,
                                      const RowSet& rows);

}  // namespace augensumme
