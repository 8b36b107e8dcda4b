// SPDX-License-Identifier: GPL-2.0-or-later
// Reads the throw counter and the eleven count labels off a screenshot of the board, for the
// window tests: each number is the one whose lettering matches the picture there exactly.
//
//   read_board_numbers IMAGE.rgb WIDTH HEIGHT
//
// IMAGE.rgb holds 8-bit red, green, blue triples, row by row, of a window that shows the
// picture at scale 2 from its top-left corner. Prints "THROWS C2 C3 ... C12"; exits 1 when a
// place shows no number up to the largest one tried.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lettering/plot_text.h"
#include "platform/headless/headless_host.h"
#include "services/console_screen.h"
#include "services/default_palette.h"
#include "services/machine.h"
#include "services/number_text.h"

namespace {

using augensumme::PixelStore;

constexpr int kScale = 2;
constexpr int kLargestNumber = 4000;

struct Place {
  int x, y;        // where the number is lettered
  int width = 48;  // the columns it may cover
};

// Colour indices of the picture, or -1 where a screenshot pixel is no palette colour.
std::vector<int> PictureIndices(const std::vector<unsigned char>& rgb, int width) {
  std::vector<int> indices(augensumme::kScreenWidth * augensumme::kScreenHeight, -1);
  for (int y = 0; y < augensumme::kScreenHeight; ++y) {
    for (int x = 0; x < augensumme::kScreenWidth; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y * kScale) * width + x * kScale) * 3;
      for (int c = 0; c < 16; ++c) {
        const auto& p = augensumme::DefaultPalette[static_cast<std::size_t>(c)];
        if (rgb[i] == p.red && rgb[i + 1] == p.green && rgb[i + 2] == p.blue) {
          indices[static_cast<std::size_t>(y * augensumme::kScreenWidth + x)] = c;
        }
      }
    }
  }
  return indices;
}

bool Matches(const std::vector<int>& picture, const PixelStore& lettered, Place at) {
  for (int y = at.y - 16; y <= at.y + 2; ++y) {
    for (int x = at.x; x < at.x + at.width; ++x) {
      if (picture[static_cast<std::size_t>(y * augensumme::kScreenWidth + x)] !=
          lettered.Get(x, y)) {
        return false;
      }
    }
  }
  return true;
}

int ReadNumber(const std::vector<int>& picture, Place at) {
  augensumme::HeadlessHost host;
  augensumme::Machine m(host);
  augensumme::SetGraphicsMode(m);
  for (int n = 0; n <= kLargestNumber; ++n) {
    // Blanked as the board blanks it, then lettered.
    augensumme::PlotText(m, static_cast<std::int16_t>(at.x), static_cast<std::int16_t>(at.y),
                         "    ", "4", 7, 0);
    augensumme::PlotText(m, static_cast<std::int16_t>(at.x), static_cast<std::int16_t>(at.y),
                         augensumme::FormatNumber(static_cast<std::int16_t>(n)), "4", 7, 0);
    if (Matches(picture, m.console.Pixels, at)) return n;
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: read_board_numbers IMAGE.rgb WIDTH HEIGHT\n");
    return 2;
  }
  const int width = std::atoi(argv[2]);
  const int height = std::atoi(argv[3]);
  std::ifstream file(argv[1], std::ios::binary);
  const std::vector<unsigned char> rgb{std::istreambuf_iterator<char>(file), {}};
  if (width < augensumme::kScreenWidth * kScale || height < augensumme::kScreenHeight * kScale ||
      rgb.size() != static_cast<std::size_t>(width) * height * 3) {
    std::fprintf(stderr, "the image is not a %d x %d picture at scale %d\n",
                 augensumme::kScreenWidth, augensumme::kScreenHeight, kScale);
    return 2;
  }
  const std::vector<int> picture = PictureIndices(rgb, width);
  std::vector<Place> places = {{120, 410, 64}};
  for (int sum = 2; sum <= 12; ++sum) places.push_back({50 * sum - 10, 380});
  int status = 0;
  for (std::size_t i = 0; i < places.size(); ++i) {
    const int n = ReadNumber(picture, places[i]);
    if (n < 0) status = 1;
    std::printf(i == 0 ? "%d" : " %d", n);
  }
  std::printf("\n");
  return status;
}
