// SPDX-License-Identifier: GPL-2.0-or-later
// Compares a screenshot of the window, fullscreen or smaller than the picture, with the
// replay tool's picture scaled by the reference forms of the test suite: the picture is
// expected as large as fits at 4:3, centred on black.
//
//   check_scaled_picture IMAGE.rgb WIDTH HEIGHT REPLAY.raw sharp|area TOLERANCE
//
// sharp: "sharp bilinear" (whole-number nearest neighbour, then linear); area: area averaging.
// TOLERANCE is the largest difference allowed in any colour channel.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "services/default_palette.h"
#include "support/reference_scaling.h"

namespace {

std::vector<unsigned char> ReadAll(const char* path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

}  // namespace

int main(int argc, char** argv) {
  using namespace augensumme::testing;
  if (argc != 7) {
    std::fprintf(stderr, "usage: %s IMAGE.rgb WIDTH HEIGHT REPLAY.raw sharp|area TOLERANCE\n",
                 argv[0]);
    return 2;
  }
  const int width = std::atoi(argv[2]);
  const int height = std::atoi(argv[3]);
  const std::vector<unsigned char> image = ReadAll(argv[1]);
  const std::vector<unsigned char> raw = ReadAll(argv[4]);
  const std::string mode = argv[5];
  const int tolerance = std::atoi(argv[6]);
  if (width <= 0 || height <= 0 ||
      image.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3 ||
      raw.size() != std::size_t{640} * 480 || (mode != "sharp" && mode != "area")) {
    std::fprintf(stderr, "bad input\n");
    return 2;
  }
  // As large as fits at 4:3.
  int rect_w = width;
  int rect_h = width * 3 / 4;
  if (rect_h > height) {
    rect_h = height;
    rect_w = height * 4 / 3;
  }
  const int left = (width - rect_w) / 2;
  const int top = (height - rect_h) / 2;
  ReferencePalette palette{};
  for (std::size_t i = 0; i < 16; ++i) {
    const auto& c = augensumme::DefaultPalette[i];
    palette[i] = {c.red, c.green, c.blue};
  }
  const std::vector<std::uint8_t> indices(raw.begin(), raw.end());
  const ReferenceImage want = mode == "sharp"
                                  ? ReferenceSharpBilinear(indices, palette, rect_w, rect_h)
                                  : ReferenceAreaAverage(indices, palette, rect_w, rect_h);
  int worst = 0;
  int worst_x = 0;
  int worst_y = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const unsigned char* got = &image[(static_cast<std::size_t>(y) * width + x) * 3];
      RgbPixel expected;
      if (x >= left && x < left + rect_w && y >= top && y < top + rect_h) {
        expected = want[static_cast<std::size_t>(y - top) * rect_w + (x - left)];
      }
      const int difference =
          std::max({std::abs(got[0] - expected.red), std::abs(got[1] - expected.green),
                    std::abs(got[2] - expected.blue)});
      if (difference > worst) {
        worst = difference;
        worst_x = x;
        worst_y = y;
      }
    }
  }
  std::printf("%s %dx%d in %dx%d: largest difference %d (at %d,%d)\n", mode.c_str(), rect_w, rect_h,
              width, height, worst, worst_x, worst_y);
  return worst <= tolerance ? 0 : 1;
}
