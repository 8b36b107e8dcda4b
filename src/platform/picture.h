#pragma once

#include <array>
#include <cstdint>

namespace augensumme {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

// The 640 x 480 colour indices (0-15) of the picture, row by row from the top left.
// The console owns it; a host only reads it, and clears `changed` once it has shown it.
struct PixelStore {
  std::array<std::uint8_t, kScreenWidth * kScreenHeight> pixels{};
  // Set by every write; a host clears it once it has shown the picture.
  mutable bool changed = false;
  // Counts writes, so that anyone can tell whether the picture changed since a moment.
  std::uint64_t version = 0;

  void MarkChanged() {
    changed = true;
    ++version;
  }

  std::uint8_t Get(int x, int y) const {
    return pixels[static_cast<std::size_t>(y * kScreenWidth + x)];
  }
  void Set(int x, int y, std::uint8_t colour) {
    pixels[static_cast<std::size_t>(y * kScreenWidth + x)] = colour;
    MarkChanged();
  }
};

struct Rgb {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};

using Palette = std::array<Rgb, 16>;

}  // namespace augensumme
