#include "platform/sdl/picture_scaler.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace augensumme {
namespace {

void FillRect(const TargetPixels& target, int x, int y, int width, int height,
              std::uint32_t colour) {
  const int left = std::max(0, x);
  const int right = std::min(target.width, x + width);
  const int top = std::max(0, y);
  const int bottom = std::min(target.height, y + height);
  for (int row = top; row < bottom; ++row) {
    std::uint32_t* line = target.pixels + static_cast<std::ptrdiff_t>(row) * target.pitch_pixels;
    std::fill(line + left, line + std::max(left, right), colour);
  }
}

}  // namespace

void FillAroundPicture(const TargetPixels& target, const PictureRect& rect, std::uint32_t colour) {
  FillRect(target, 0, 0, target.width, rect.y, colour);
  FillRect(target, 0, rect.y + rect.height, target.width, target.height - (rect.y + rect.height),
           colour);
  FillRect(target, 0, rect.y, rect.x, rect.height, colour);
  FillRect(target, rect.x + rect.width, rect.y, target.width - (rect.x + rect.width), rect.height,
           colour);
}

RowSpan PaintPictureRows(const PixelStore& store, const MappedPalette& colours,
                         const PictureRect& rect, const TargetPixels& target, int first_row,
                         int end_row) {
  if (rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 ||
      rect.x + rect.width > target.width || rect.y + rect.height > target.height) {
    return {};
  }
  first_row = std::clamp(first_row, 0, kScreenHeight);
  end_row = std::clamp(end_row, first_row, kScreenHeight);
  // Target row t shows picture row t * 480 / height; these are the rows of [first, end).
  const int first = (first_row * rect.height + kScreenHeight - 1) / kScreenHeight;
  const int end = (end_row * rect.height + kScreenHeight - 1) / kScreenHeight;

  std::vector<std::uint16_t> source_x(static_cast<std::size_t>(rect.width));
  for (int t = 0; t < rect.width; ++t) {
    source_x[static_cast<std::size_t>(t)] =
        static_cast<std::uint16_t>(t * kScreenWidth / rect.width);
  }
  int previous_source_row = -1;
  const std::uint32_t* previous_line = nullptr;
  for (int t = first; t < end; ++t) {
    const int source_row = t * kScreenHeight / rect.height;
    std::uint32_t* line =
        target.pixels + static_cast<std::ptrdiff_t>(rect.y + t) * target.pitch_pixels + rect.x;
    if (source_row == previous_source_row) {
      // A repeated picture row is a copy of the target row above.
      std::memcpy(line, previous_line, static_cast<std::size_t>(rect.width) * sizeof *line);
      continue;
    }
    const std::uint8_t* source = &store.pixels[static_cast<std::size_t>(source_row) * kScreenWidth];
    for (int x = 0; x < rect.width; ++x) {
      line[x] = colours[source[source_x[static_cast<std::size_t>(x)]] & 0x0F];
    }
    previous_source_row = source_row;
    previous_line = line;
  }
  return {rect.y + first, rect.y + end};
}

}  // namespace augensumme
