// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Plain, slow reference forms of the window's two filtered scalings, written from their
// definitions in floating point, to check the window's own scaler against.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace augensumme::testing {

struct RgbPixel {
  int red = 0;
  int green = 0;
  int blue = 0;
};

// 640 x 480 colour indices and their colours as an image of RGB pixels.
using ReferenceImage = std::vector<RgbPixel>;
using ReferencePalette = std::array<std::array<int, 3>, 16>;

// Sharp bilinear to width x height: the picture repeated k times in both directions (k the
// whole number at or above the scale), then sampled at each target pixel's centre with
// linear interpolation between the four nearest pixels of the enlarged picture.
inline ReferenceImage ReferenceSharpBilinear(const std::vector<std::uint8_t>& indices,
                                             const ReferencePalette& palette, int width,
                                             int height) {
  const int k = std::max(static_cast<int>(std::ceil(width / 640.0)),
                         static_cast<int>(std::ceil(height / 480.0)));
  const int big_w = 640 * k;
  const int big_h = 480 * k;
  auto big = [&](int x, int y, int channel) {
    x = std::clamp(x, 0, big_w - 1);
    y = std::clamp(y, 0, big_h - 1);
    return static_cast<double>(palette[indices[static_cast<std::size_t>(y / k * 640 + x / k)]]
                                      [static_cast<std::size_t>(channel)]);
  };
  ReferenceImage out(static_cast<std::size_t>(width) * height);
  for (int ty = 0; ty < height; ++ty) {
    const double v = (ty + 0.5) * big_h / height - 0.5;
    const int y0 = static_cast<int>(std::floor(v));
    const double fy = v - y0;
    for (int tx = 0; tx < width; ++tx) {
      const double u = (tx + 0.5) * big_w / width - 0.5;
      const int x0 = static_cast<int>(std::floor(u));
      const double fx = u - x0;
      int result[3];
      for (int c = 0; c < 3; ++c) {
        const double top = big(x0, y0, c) * (1 - fx) + big(x0 + 1, y0, c) * fx;
        const double bottom = big(x0, y0 + 1, c) * (1 - fx) + big(x0 + 1, y0 + 1, c) * fx;
        result[c] = static_cast<int>(std::lround(top * (1 - fy) + bottom * fy));
      }
      out[static_cast<std::size_t>(ty) * width + tx] = {result[0], result[1], result[2]};
    }
  }
  return out;
}

// Area averaging to width x height (at most 640 x 480): each target pixel the mean colour
// of the part of the picture it covers, each picture pixel weighted by the area it shares.
// Lengths are counted in 1/width (across) and 1/height (down) of a picture pixel, so the sums
// are exact and the mean is rounded once.
inline ReferenceImage ReferenceAreaAverage(const std::vector<std::uint8_t>& indices,
                                           const ReferencePalette& palette, int width, int height) {
  ReferenceImage out(static_cast<std::size_t>(width) * height);
  const std::int64_t area = 640LL * 480LL;
  for (int ty = 0; ty < height; ++ty) {
    const std::int64_t top = ty * 480LL;  // the target pixel spans [top, top + 480)
    for (int tx = 0; tx < width; ++tx) {
      const std::int64_t left = tx * 640LL;
      std::int64_t sum[3] = {0, 0, 0};
      for (int y = static_cast<int>(top / height); y * 1LL * height < top + 480; ++y) {
        const std::int64_t h = std::min<std::int64_t>(top + 480, (y + 1LL) * height) -
                               std::max<std::int64_t>(top, y * 1LL * height);
        if (h <= 0) continue;
        for (int x = static_cast<int>(left / width); x * 1LL * width < left + 640; ++x) {
          const std::int64_t w = std::min<std::int64_t>(left + 640, (x + 1LL) * width) -
                                 std::max<std::int64_t>(left, x * 1LL * width);
          if (w <= 0) continue;
          const auto& rgb = palette[indices[static_cast<std::size_t>(y * 640 + x)]];
          for (int c = 0; c < 3; ++c) sum[c] += rgb[static_cast<std::size_t>(c)] * w * h;
        }
      }
      auto mean = [&](std::int64_t s) { return static_cast<int>((2 * s + area) / (2 * area)); };
      out[static_cast<std::size_t>(ty) * width + tx] = {mean(sum[0]), mean(sum[1]), mean(sum[2])};
    }
  }
  return out;
}

}  // namespace augensumme::testing
