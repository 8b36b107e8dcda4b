// SPDX-License-Identifier: GPL-2.0-or-later
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/sdl/picture_scaler.h"
#include "platform/sdl/scaler_rows.h"

namespace augensumme {
namespace {

// The picture pixels one target column (or row) covers, with the length of each overlap.
// Lengths are in 1/size of a picture pixel, so they are whole numbers and a target pixel's
// sum to the picture's size.
struct Cover {
  int first = 0;
  std::vector<std::uint32_t> lengths;
};

std::vector<Cover> Covers(int size, int picture_size) {
  std::vector<Cover> covers(static_cast<std::size_t>(size));
  for (int t = 0; t < size; ++t) {
    // Target pixel t spans [t * picture_size, (t + 1) * picture_size); picture pixel p spans
    // [p * size, (p + 1) * size).
    const int begin = t * picture_size;
    const int end = begin + picture_size;
    Cover& cover = covers[static_cast<std::size_t>(t)];
    cover.first = begin / size;
    for (int p = cover.first; p * size < end; ++p) {
      const int overlap = std::min(end, (p + 1) * size) - std::max(begin, p * size);
      cover.lengths.push_back(static_cast<std::uint32_t>(overlap));
    }
  }
  return covers;
}

}  // namespace

std::vector<RowSpan> PaintAreaAverage(const PixelStore& store, const PictureColours& colours,
                                      const PictureRect& rect, const TargetPixels& target,
                                      const RowSet& rows) {
  std::vector<RowSpan> spans;
  if (!RectFitsTarget(rect, target) || rect.width > kScreenWidth || rect.height > kScreenHeight) {
    return spans;
  }
  const std::vector<Cover> columns = Covers(rect.width, kScreenWidth);
  const std::vector<Cover> lines = Covers(rect.height, kScreenHeight);
  const std::uint32_t area = static_cast<std::uint32_t>(kScreenWidth) * kScreenHeight;
  // Per target column of the row being painted: red, green and blue summed over its area.
  std::vector<std::uint32_t> sums(static_cast<std::size_t>(rect.width) * 3);
  for (int t = 0; t < rect.height; ++t) {
    const Cover& line = lines[static_cast<std::size_t>(t)];
    const int last_row = line.first + static_cast<int>(line.lengths.size()) - 1;
    if (!AnyRowIn(rows, line.first, last_row)) continue;
    std::fill(sums.begin(), sums.end(), 0U);
    for (std::size_t i = 0; i < line.lengths.size(); ++i) {
      const std::uint32_t height = line.lengths[i];
      const std::uint8_t* source =
          &store.pixels[static_cast<std::size_t>(line.first + static_cast<int>(i)) * kScreenWidth];
      std::uint32_t* sum = sums.data();
      for (const Cover& column : columns) {
        std::uint32_t red = 0;
        std::uint32_t green = 0;
        std::uint32_t blue = 0;
        for (std::size_t j = 0; j < column.lengths.size(); ++j) {
          const Rgb& c = colours.rgb[source[column.first + static_cast<int>(j)] & 0x0F];
          red += c.red * column.lengths[j];
          green += c.green * column.lengths[j];
          blue += c.blue * column.lengths[j];
        }
        *sum++ += red * height;
        *sum++ += green * height;
        *sum++ += blue * height;
      }
    }
    std::uint32_t* out = TargetRow(target, rect, t);
    const std::uint32_t* sum = sums.data();
    for (int x = 0; x < rect.width; ++x, sum += 3) {
      out[x] = colours.packing.Pack((sum[0] + area / 2) / area, (sum[1] + area / 2) / area,
                                    (sum[2] + area / 2) / area);
    }
    AddRow(spans, rect.y + t);
  }
  return spans;
}

}  // namespace augensumme
