// SPDX-License-Identifier: GPL-2.0-or-later
// Checks a screenshot of the window against the text font: the picture is expected at the
// largest whole-number scale that fits the image, centred, and each cell of TEXT at ROW,
// COLUMN must show its glyph in COLOUR on black, every picture pixel as a scale x scale block.
//
//   check_text_cells IMAGE.rgb WIDTH HEIGHT ROW COLUMN TEXT RRGGBB [--black-border]
//
// IMAGE.rgb holds 8-bit red, green, blue triples, row by row. TEXT is UTF-8.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/cp437.h"
#include "services/text_font.h"

namespace {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

struct Image {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> bytes;
  Rgb At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return {bytes[i], bytes[i + 1], bytes[i + 2]};
  }
};

int mismatches = 0;

void Expect(const Image& image, int x, int y, Rgb want, const char* what) {
  const Rgb got = image.At(x, y);
  if (got == want) return;
  if (mismatches < 5) {
    std::fprintf(stderr, "%s: pixel (%d, %d) is %d,%d,%d, expected %d,%d,%d\n", what, x, y, got.r,
                 got.g, got.b, want.r, want.g, want.b);
  }
  ++mismatches;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 8) {
    std::fprintf(stderr,
                 "usage: %s IMAGE.rgb WIDTH HEIGHT ROW COLUMN TEXT RRGGBB [--black-border]\n",
                 argv[0]);
    return 2;
  }
  Image image;
  image.width = std::atoi(argv[2]);
  image.height = std::atoi(argv[3]);
  std::ifstream file(argv[1], std::ios::binary);
  image.bytes.assign(std::istreambuf_iterator<char>(file), {});
  if (image.width <= 0 || image.height <= 0 ||
      image.bytes.size() != static_cast<std::size_t>(image.width) * image.height * 3) {
    std::fprintf(stderr, "%s does not hold %s x %s RGB pixels\n", argv[1], argv[2], argv[3]);
    return 2;
  }
  const int row = std::atoi(argv[4]);
  const int column = std::atoi(argv[5]);
  const std::string text = augensumme::Utf8ToCp437(argv[6]);
  const unsigned long colour = std::strtoul(argv[7], nullptr, 16);
  const Rgb ink{static_cast<int>(colour >> 16 & 0xFF), static_cast<int>(colour >> 8 & 0xFF),
                static_cast<int>(colour & 0xFF)};
  const Rgb black{0, 0, 0};
  const bool check_border = argc > 8 && std::string(argv[8]) == "--black-border";

  const int scale = std::min(image.width / 640, image.height / 480);
  if (scale < 1) {
    std::fprintf(stderr, "image %d x %d is smaller than the picture\n", image.width, image.height);
    return 1;
  }
  const int left = (image.width - 640 * scale) / 2;
  const int top = (image.height - 480 * scale) / 2;
  std::printf("scale %d, picture at (%d, %d)\n", scale, left, top);

  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const int cell_x = 8 * (column - 1 + static_cast<int>(i));
    const int cell_y = 16 * (row - 1);
    for (int gy = 0; gy < 16; ++gy) {
      const std::uint8_t bits = augensumme::TextFont[byte * 16u + static_cast<unsigned>(gy)];
      for (int gx = 0; gx < 8; ++gx) {
        const Rgb want = (bits & (0x80 >> gx)) != 0 ? ink : black;
        for (int sy = 0; sy < scale; ++sy) {
          for (int sx = 0; sx < scale; ++sx) {
            Expect(image, left + (cell_x + gx) * scale + sx, top + (cell_y + gy) * scale + sy, want,
                   "glyph");
          }
        }
      }
    }
  }
  if (check_border) {
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const bool inside =
            x >= left && x < left + 640 * scale && y >= top && y < top + 480 * scale;
        if (!inside) Expect(image, x, y, black, "border");
      }
    }
  }
  if (mismatches > 0) {
    std::fprintf(stderr, "%d pixels differ\n", mismatches);
    return 1;
  }
  std::printf("\"%s\" at row %d, column %d matches the font\n", argv[6], row, column);
  return 0;
}
