// SPDX-License-Identifier: GPL-2.0-or-later
#include "services/fill_region.h"

#include "host/picture.h"
#include "services/machine.h"

namespace augensumme {
namespace {

constexpr std::size_t kPixels = static_cast<std::size_t>(kScreenWidth) * kScreenHeight;

// Which pixels the fill has taken. Pixels that already have the fill colour belong to the
// region as well, so the colour alone cannot tell where the fill has been.
class VisitedPixels {
 public:
  explicit VisitedPixels(std::vector<std::uint64_t>& bits) : bits_(bits) {
    bits_.assign((kPixels + 63) / 64, 0);
  }
  bool Test(int x, int y) const {
    const std::size_t i = Index(x, y);
    return ((bits_[i / 64] >> (i % 64)) & 1U) != 0;
  }
  void Mark(int x, int y) {
    const std::size_t i = Index(x, y);
    bits_[i / 64] |= std::uint64_t{1} << (i % 64);
  }

 private:
  static std::size_t Index(int x, int y) {
    return static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x);
  }
  std::vector<std::uint64_t>& bits_;
};

}  // namespace

// Fills by horizontal spans from an explicit list of seeds, so a region as large as the
// screen needs no deep call stack.
void FillRegion(Machine& m, std::int16_t x, std::int16_t y, std::uint8_t fill,
                std::uint8_t border) {
  PixelStore& store = m.console.Pixels;
  const ClipRectangle& clip = m.pen.clip;
  FillWorkspace& work = m.fill_workspace;
  VisitedPixels visited(work.visited);
  auto open = [&](int px, int py) { return !visited.Test(px, py) && store.Get(px, py) != border; };

  work.seeds.clear();
  work.seeds.push_back({x, y});
  while (!work.seeds.empty()) {
    const FillWorkspace::Seed seed = work.seeds.back();
    work.seeds.pop_back();
    const int row = seed.y;
    if (!open(seed.x, row)) continue;
    int left = seed.x;
    while (left > clip.left && open(left - 1, row)) --left;
    int right = seed.x;
    while (right < clip.right && open(right + 1, row)) ++right;
    for (int px = left; px <= right; ++px) visited.Mark(px, row);
    store.WriteRun(left, row, 1, 0, right - left + 1, fill);
    // One seed for each open run of pixels above and below the span.
    for (const int next : {row - 1, row + 1}) {
      if (next < clip.top || next > clip.bottom) continue;
      for (int px = left; px <= right; ++px) {
        if (!open(px, next)) continue;
        work.seeds.push_back({static_cast<std::int16_t>(px), static_cast<std::int16_t>(next)});
        while (px < right && open(px + 1, next)) ++px;
      }
    }
  }
}

}  // namespace augensumme
