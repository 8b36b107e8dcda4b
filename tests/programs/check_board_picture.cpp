// SPDX-License-Identifier: GPL-2.0-or-later
// Compares the static parts of the board in a screenshot of the window with a picture of colour
// indices from the replay tool: the labels, the axis and column lines, the sum labels, the
// captions and the Esc hint. The values, the markers, the counts and the throw counter differ
// from run to run, since the dice follow the real clock, and are left out.
//
//   check_board_picture IMAGE.rgb WIDTH HEIGHT REPLAY.raw
//
// The picture is expected at the largest whole-number scale that fits the image, centred.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "services/default_palette.h"

namespace {

// Whether the pixel (x, y) of the 640 x 480 picture belongs to the parts that change.
bool Changes(int x, int y) {
  const bool value_fields = x >= 185 && x <= 250 && y >= 30 && y <= 125;
  const bool count_row = y >= 366 && y <= 381;
  const bool throw_counter = x >= 120 && x <= 170 && y >= 395 && y <= 411;
  const bool between_columns = x >= 71 && x <= 619 && y <= 339 && (x - 70) % 50 != 0;
  const bool labels = x <= 184 && y <= 125;
  const bool esc_hint = x >= 470 && y <= 60;
  return value_fields || count_row || throw_counter || (between_columns && !labels && !esc_hint);
}

std::vector<unsigned char> ReadAll(const char* path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s IMAGE.rgb WIDTH HEIGHT REPLAY.raw\n", argv[0]);
    return 2;
  }
  const int width = std::atoi(argv[2]);
  const int height = std::atoi(argv[3]);
  const std::vector<unsigned char> image = ReadAll(argv[1]);
  const std::vector<unsigned char> replay = ReadAll(argv[4]);
  if (width <= 0 || height <= 0 || image.size() != static_cast<std::size_t>(width) * height * 3 ||
      replay.size() != 640U * 480U) {
    std::fprintf(stderr, "bad input sizes\n");
    return 2;
  }
  const int scale = std::min(width / 640, height / 480);
  if (scale < 1) {
    std::fprintf(stderr, "image %d x %d is smaller than the picture\n", width, height);
    return 1;
  }
  const int left = (width - 640 * scale) / 2;
  const int top = (height - 480 * scale) / 2;
  int compared = 0;
  int differing = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (Changes(x, y)) continue;
      const augensumme::Rgb want = augensumme::DefaultPalette[replay[y * 640U + x] & 15U];
      for (int sy = 0; sy < scale; ++sy) {
        for (int sx = 0; sx < scale; ++sx) {
          const std::size_t i =
              (static_cast<std::size_t>(top + y * scale + sy) * width + left + x * scale + sx) * 3;
          ++compared;
          if (image[i] == want.red && image[i + 1] == want.green && image[i + 2] == want.blue) {
            continue;
          }
          if (++differing <= 5) {
            std::fprintf(stderr, "picture pixel (%d, %d): %d,%d,%d, expected %d,%d,%d\n", x, y,
                         image[i], image[i + 1], image[i + 2], want.red, want.green, want.blue);
          }
        }
      }
    }
  }
  std::printf("scale %d: %d of %d static screen pixels differ\n", scale, differing, compared);
  return differing == 0 ? 0 : 1;
}
