// SPDX-License-Identifier: GPL-2.0-or-later
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/sdl/picture_scaler.h"
#include "platform/sdl/scaler_rows.h"

namespace augensumme {
namespace {

constexpr std::uint32_t kWeightOne = 1U << 16;

// One target column (or row) of the sharp scaling: the two picture pixels it lies between
// and the weight of the second, in 1/65536.
struct Tap {
  int first = 0;
  int second = 0;
  std::uint32_t weight = 0;
};

// Target pixel t of `size` samples the picture, repeated `repeat` times to `upscaled` pixels,
// at its centre: u = (t + 1/2) * upscaled / size - 1/2, linearly between floor(u) and the next.
std::vector<Tap> Taps(int size, int upscaled, int repeat) {
  std::vector<Tap> taps(static_cast<std::size_t>(size));
  const std::int64_t den = 2 * static_cast<std::int64_t>(size);
  for (int t = 0; t < size; ++t) {
    const std::int64_t num = (2 * static_cast<std::int64_t>(t) + 1) * upscaled - size;
    const std::int64_t whole = num / den;
    const std::int64_t rest = num % den;
    const int next = std::min(static_cast<int>(whole) + 1, upscaled - 1);
    taps[static_cast<std::size_t>(t)] = {
        static_cast<int>(whole) / repeat, next / repeat,
        static_cast<std::uint32_t>((rest * kWeightOne + den / 2) / den)};
  }
  return taps;
}

// One picture row scaled across: red, green and blue per target column, times 256.
struct ScaledRow {
  int picture_row = -1;
  std::vector<std::uint16_t> channels;
};

void ScaleRowAcross(const PixelStore& store, const Palette& rgb, const std::vector<Tap>& columns,
                    int picture_row, ScaledRow& out) {
  out.picture_row = picture_row;
  out.channels.resize(columns.size() * 3);
  const std::uint8_t* source = &store.pixels[static_cast<std::size_t>(picture_row) * kScreenWidth];
  std::uint16_t* channel = out.channels.data();
  for (const Tap& tap : columns) {
    const Rgb& a = rgb[source[tap.first] & 0x0F];
    const Rgb& b = rgb[source[tap.second] & 0x0F];
    const std::uint32_t wa = kWeightOne - tap.weight;
    const std::uint32_t wb = tap.weight;
    *channel++ = static_cast<std::uint16_t>((a.red * wa + b.red * wb + 128) >> 8);
    *channel++ = static_cast<std::uint16_t>((a.green * wa + b.green * wb + 128) >> 8);
    *channel++ = static_cast<std::uint16_t>((a.blue * wa + b.blue * wb + 128) >> 8);
  }
}

const ScaledRow& Across(const PixelStore& store, const Palette& rgb,
                        const std::vector<Tap>& columns, int picture_row, ScaledRow (&cache)[2]) {
  for (const ScaledRow& row : cache) {
    if (row.picture_row == picture_row) return row;
  }
  // The older of the two makes room: rows are asked for top to bottom.
  ScaledRow& slot = cache[0].picture_row < cache[1].picture_row ? cache[0] : cache[1];
  ScaleRowAcross(store, rgb, columns, picture_row, slot);
  return slot;
}

}  // namespace

std::vector<RowSpan> PaintSharpBilinear(const PixelStore& store, const PictureColours& colours,
                                        const PictureRect& rect, const TargetPixels& target,
                                        const RowSet& rows) {
  std::vector<RowSpan> spans;
  if (!RectFitsTarget(rect, target)) return spans;
  // The whole number at or above the scale, in both directions.
  const int repeat = std::max((rect.width + kScreenWidth - 1) / kScreenWidth,
                              (rect.height + kScreenHeight - 1) / kScreenHeight);
  const std::vector<Tap> columns = Taps(rect.width, kScreenWidth * repeat, repeat);
  const std::vector<Tap> lines = Taps(rect.height, kScreenHeight * repeat, repeat);
  ScaledRow cache[2];
  const PixelPacking& packing = colours.packing;
  for (int t = 0; t < rect.height; ++t) {
    const Tap& line = lines[static_cast<std::size_t>(t)];
    if (!AnyRowIn(rows, line.first, line.second)) continue;
    const std::uint16_t* a = Across(store, colours.rgb, columns, line.first, cache).channels.data();
    const std::uint16_t* b =
        Across(store, colours.rgb, columns, line.second, cache).channels.data();
    const std::uint64_t wa = kWeightOne - line.weight;
    const std::uint64_t wb = line.weight;
    std::uint32_t* out = TargetRow(target, rect, t);
    for (int x = 0; x < rect.width; ++x, a += 3, b += 3) {
      // Channels times 256 times 65536: back to 8 bits, rounded.
      constexpr std::uint64_t kHalf = 1ULL << 23;
      const auto red = static_cast<std::uint32_t>((a[0] * wa + b[0] * wb + kHalf) >> 24);
      const auto green = static_cast<std::uint32_t>((a[1] * wa + b[1] * wb + kHalf) >> 24);
      const auto blue = static_cast<std::uint32_t>((a[2] * wa + b[2] * wb + kHalf) >> 24);
      out[x] = packing.Pack(red, green, blue);
    }
    AddRow(spans, rect.y + t);
  }
  return spans;
}

}  // namespace augensumme
