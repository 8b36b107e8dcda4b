#pragma once

#include <array>
#include <cstdint>

#include "platform/picture.h"
#include "platform/sdl/window_layout.h"

namespace augensumme {

// A 32-bit pixel buffer, such as a locked window surface.
struct TargetPixels {
  std::uint32_t* pixels = nullptr;
  int pitch_pixels = 0;  // pixels from one row to the next
  int width = 0;
  int height = 0;
};

// The 16 colour indices as pixel values of the target's format.
using MappedPalette = std::array<std::uint32_t, 16>;

// Target rows [first, end).
struct RowSpan {
  int first = 0;
  int end = 0;
};

// Fills everything of the target outside `rect` with `colour`.
void FillAroundPicture(const TargetPixels& target, const PictureRect& rect, std::uint32_t colour);

// Paints the picture rows [first_row, end_row) into `rect` of the target, nearest pixel
// (whole-number scales repeat each pixel exactly). Returns the target rows written.
RowSpan PaintPictureRows(const PixelStore& store, const MappedPalette& colours,
                         const PictureRect& rect, const TargetPixels& target, int first_row,
                         int end_row);

}  // namespace augensumme
