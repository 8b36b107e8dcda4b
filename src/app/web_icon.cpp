// SPDX-License-Identifier: GPL-2.0-or-later
// augensumme-web-icon: the page's icons for its web app manifest, drawn by the program's own
// services as on the desktop. Under node it writes, for each size, the colour indices of the
// scaled icon (index 16 where it is see-through) and the palette they index; the build turns
// them into PNGs (web/make_icons.cjs).
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/icon.h"
#include "services/default_palette.h"

namespace augensumme {
namespace {

constexpr int kSizesPx[] = {192, 512};
constexpr std::uint8_t kClearIndex = 16;

std::uint8_t IndexOf(std::uint32_t argb) {
  if ((argb >> 24) == 0) return kClearIndex;
  for (std::size_t i = 0; i < DefaultPalette.size(); ++i) {
    const Rgb& c = DefaultPalette[i];
    const std::uint32_t rgb = (std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | c.blue;
    if ((argb & 0xFFFFFFU) == rgb) return static_cast<std::uint8_t>(i);
  }
  return 0;  // the scaled icon takes its colours from the palette only
}

bool Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.flush();
  if (!out) std::fprintf(stderr, "augensumme-web-icon: %s: cannot write\n", path.c_str());
  return static_cast<bool>(out);
}

int Run(const std::string& dir) {
  const IconPicture picture = DrawIconPicture();
  std::vector<std::uint8_t> palette;
  for (const Rgb& c : DefaultPalette) palette.insert(palette.end(), {c.red, c.green, c.blue});
  palette.insert(palette.end(), {0, 0, 0});  // the see-through index
  if (!Write(dir + "/icon.palette", palette)) return 1;
  for (const int size : kSizesPx) {
    const IconImage image = ScaleIcon(picture, size);
    std::vector<std::uint8_t> indices(image.argb.size());
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = IndexOf(image.argb[i]);
    if (!Write(dir + "/icon-" + std::to_string(size) + ".indices", indices)) return 1;
  }
  return 0;
}

}  // namespace
}  // namespace augensumme

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: augensumme-web-icon DIR\n", stderr);
    return 2;
  }
  return augensumme::Run(argv[1]);
}
