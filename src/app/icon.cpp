// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/icon.h"

#include <algorithm>
#include <array>
#include <memory>

#include "game/shapes.h"
#include "lettering/plot_text.h"
#include "platform/headless/headless_host.h"
#include "services/console_screen.h"
#include "services/default_palette.h"
#include "services/draw_commands/execute.h"
#include "services/machine.h"
#include "services/pen.h"

namespace augensumme {
namespace {

// Where the die value is drawn; the crop finds it wherever it is.
constexpr std::int16_t kValueX = 100;
constexpr std::int16_t kValueY = 100;
// The marker sits right of the value's glyph, on its lowest row, this far from it.
constexpr int kMarkerGapPx = 5;
// Black around the drawing, in drawn pixels, so nothing touches the rounded corners.
constexpr int kMarginPx = 3;

struct Box {
  int left = kScreenWidth;
  int top = kScreenHeight;
  int right = -1;  // inclusive
  int bottom = -1;
};

Box DrawnArea(const PixelStore& store) {
  Box box;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (store.Get(x, y) == 0) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

bool IsCorner(int x, int y, int size) {
  const bool edge_x = x == 0 || x == size - 1;
  const bool edge_y = y == 0 || y == size - 1;
  return edge_x && edge_y;
}

std::uint32_t Argb(std::uint8_t index) {
  if (index == IconPicture::kIconClear) return 0;
  const Rgb& c = DefaultPalette[index];
  return 0xFF000000U | (std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) |
         std::uint32_t{c.blue};
}

// The colour a target pixel shows for the source pixels [x0, x1) x [y0, y1): the most
// frequent stroke colour if there is one, else black, else clear.
std::uint8_t DominantColour(const IconPicture& picture, int x0, int x1, int y0, int y1) {
  std::array<int, 16> counts{};
  bool any_black = false;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const std::uint8_t index = picture.At(x, y);
      if (index == IconPicture::kIconClear) continue;
      if (index == 0) {
        any_black = true;
      } else {
        ++counts[index];
      }
    }
  }
  const auto most = std::max_element(counts.begin() + 1, counts.end());
  if (*most > 0) return static_cast<std::uint8_t>(most - counts.begin());
  return any_black ? 0 : IconPicture::kIconClear;
}

}  // namespace

IconPicture DrawIconPicture() {
  HeadlessHost host;
  // The picture is 300 KB; keep it off the stack.
  auto machine = std::make_unique<Machine>(host);
  Machine& m = *machine;
  SetGraphicsMode(m);
  PlotText(m, kValueX, kValueY, "6", "8", 11, 0);
  const PixelStore& store = m.console.Pixels;
  const Box value = DrawnArea(store);
  // The marker's reference point is its bottom left pixel.
  PlotPoint(m, static_cast<std::int16_t>(value.right + 1 + kMarkerGapPx),
            static_cast<std::int16_t>(value.bottom), 5);
  ExecuteDrawCommands(m, MarkerShape);

  const Box box = DrawnArea(store);
  const int width = box.right - box.left + 1;
  const int height = box.bottom - box.top + 1;
  IconPicture picture;
  picture.size_px = std::max(width, height) + 2 * kMarginPx;
  const int origin_x = box.left - (picture.size_px - width) / 2;
  const int origin_y = box.top - (picture.size_px - height) / 2;
  picture.indices.resize(static_cast<std::size_t>(picture.size_px * picture.size_px));
  for (int y = 0; y < picture.size_px; ++y) {
    for (int x = 0; x < picture.size_px; ++x) {
      const int sx = origin_x + x;
      const int sy = origin_y + y;
      const bool on_screen = sx >= 0 && sx < kScreenWidth && sy >= 0 && sy < kScreenHeight;
      std::uint8_t index = on_screen ? store.Get(sx, sy) : 0;
      if (IsCorner(x, y, picture.size_px)) index = IconPicture::kIconClear;
      picture.indices[static_cast<std::size_t>(y * picture.size_px + x)] = index;
    }
  }
  return picture;
}

IconImage ScaleIcon(const IconPicture& picture, int size_px) {
  IconImage image;
  image.size_px = std::max(size_px, 1);
  const int source = picture.size_px;
  const int target = image.size_px;
  image.argb.resize(static_cast<std::size_t>(target * target));
  // Growing samples each pixel's centre; shrinking looks at the whole area a pixel covers.
  auto range = [source, target](int t) {
    if (target >= source) {
      const int s = (2 * t + 1) * source / (2 * target);
      return std::pair{s, s + 1};
    }
    return std::pair{t * source / target, ((t + 1) * source + target - 1) / target};
  };
  for (int ty = 0; ty < target; ++ty) {
    const auto [y0, y1] = range(ty);
    for (int tx = 0; tx < target; ++tx) {
      const auto [x0, x1] = range(tx);
      image.argb[static_cast<std::size_t>(ty * target + tx)] =
          Argb(DominantColour(picture, x0, x1, y0, y1));
    }
  }
  return image;
}

}  // namespace augensumme
