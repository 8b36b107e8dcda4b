// SPDX-License-Identifier: GPL-2.0-or-later
// augensumme-make-icon: writes the program's icon for the desktop, as PNGs at the usual theme
// sizes and as an SVG, under DIR/hicolor/<size>/apps/.
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/icon.h"
#include "platform/png/png_file.h"
#include "platform/posix/whole_file.h"
#include "services/default_palette.h"

namespace augensumme {
namespace {

constexpr int kSizesPx[] = {16, 22, 24, 32, 48, 64, 128, 256};
constexpr const char* kIconName = "augensumme";

std::string HexColour(std::uint8_t index) {
  const Rgb& c = DefaultPalette[index];
  // '#', six hex digits and the terminating zero.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.red, c.green, c.blue);
  return text;
}

// One rectangle per run of equal pixels in a row: the drawn pixels, sharp at any size.
std::string IconSvg(const IconPicture& picture) {
  const std::string size = std::to_string(picture.size_px);
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // The viewBox counts drawn pixels, so the rectangles below use the picture's coordinates
  // directly.
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + size + "\" height=\"" + size +
         "\" viewBox=\"0 0 " + size + " " + size + "\" shape-rendering=\"crispEdges\">\n";
  for (int y = 0; y < picture.size_px; ++y) {
    int x = 0;
    while (x < picture.size_px) {
      const std::uint8_t index = picture.At(x, y);
      // One past the end of the run: with equal pixels at x = 1 to 4 it stops at 5, and the width
      // is 4.
      int end = x + 1;
      while (end < picture.size_px && picture.At(end, y) == index) ++end;
      // Clear runs get no rectangle: the corners stay see-through, and HexColour is never asked
      // for kIconClear, which is no palette index.
      if (index != IconPicture::kIconClear) {
        svg += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
               std::to_string(end - x) + "\" height=\"1\" fill=\"" + HexColour(index) + "\"/>\n";
      }
      x = end;
    }
  }
  svg += "</svg>\n";
  return svg;
}

// Draws the picture once and scales it for each PNG; the SVG takes the unscaled pixels. The first
// failure ends the run with 1, and files written before it stay.
int Run(const std::filesystem::path& dir) {
  const IconPicture picture = DrawIconPicture();
  std::string error;
  std::error_code fs_error;
  for (int size : kSizesPx) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path apps = dir / "hicolor" / name / "apps";
    // Folders that already exist are no error, and a call that succeeds leaves fs_error clear.
    std::filesystem::create_directories(apps, fs_error);
    const IconImage image = ScaleIcon(picture, size);
    // fs_error is tested first: when the folder could not be made, no PNG is attempted, and the
    // message has to come from fs_error instead.
    if (fs_error || !WritePng((apps / kIconName).string() + ".png",
                              ArgbPicture(image.argb, image.size_px, image.size_px), error)) {
      if (fs_error) error = apps.string() + ": " + fs_error.message();
      std::fprintf(stderr, "augensumme-make-icon: %s\n", error.c_str());
      return 1;
    }
  }
  const std::filesystem::path scalable = dir / "hicolor" / "scalable" / "apps";
  std::filesystem::create_directories(scalable, fs_error);
  if (fs_error || !WriteFileAtomically((scalable / kIconName).string() + ".svg", IconSvg(picture),
                                       ExistingFile::kReplace, error)) {
    if (fs_error) error = scalable.string() + ": " + fs_error.message();
    std::fprintf(stderr, "augensumme-make-icon: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace augensumme

int main(int argc, char** argv) {
  // 2 marks a wrong call, apart from the 1 that Run gives for a failed write.
  if (argc != 2) {
    std::fputs("usage: augensumme-make-icon DIR\n", stderr);
    return 2;
  }
  return augensumme::Run(argv[1]);
}
