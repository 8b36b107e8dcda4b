// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The measurement build's raw writes: as the core's own, and each one counted, with the
// pixels it touched. This directory comes first on that build's include path, so the core's
// PixelStore operations end here; the program's own build never sees it.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "session_tally.h"

namespace augensumme::pixel_writes {

inline void Write(std::uint8_t* pixels, std::size_t offset, std::uint8_t colour) {
  CountPixelWrites(offset, 1);
  pixels[offset] = colour;
}

inline void Fill(std::uint8_t* pixels, std::size_t offset, std::size_t count, std::uint8_t colour) {
  CountPixelWrites(offset, count);
  std::memset(pixels + offset, colour, count);
}

inline void Copy(std::uint8_t* pixels, std::size_t offset, const std::uint8_t* colours,
                 std::size_t count) {
  CountPixelWrites(offset, count);
  std::memcpy(pixels + offset, colours, count);
}

inline void Blend(std::uint8_t* pixels, std::size_t offset, const std::uint8_t* colours,
                  const std::uint8_t* mask, std::size_t count) {
  std::uint8_t* p = pixels + offset;
  for (std::size_t i = 0; i < count; ++i) {
    if (mask[i] == 0) continue;
    CountPixelWrites(offset + i, 1);
    p[i] = colours[i];
  }
}

inline void WriteWord(std::uint8_t* pixels, std::size_t offset, std::uint64_t colours) {
  CountPixelWrites(offset, sizeof colours);
  std::memcpy(pixels + offset, &colours, sizeof colours);
}

inline void WriteWordMasked(std::uint8_t* pixels, std::size_t offset, std::uint64_t colours,
                            std::uint64_t mask) {
  for (std::size_t i = 0; i < sizeof colours; ++i) {
    if (((mask >> (8 * i)) & 0xFF) == 0) continue;
    CountPixelWrites(offset + i, 1);
    pixels[offset + i] = static_cast<std::uint8_t>(colours >> (8 * i));
  }
}

inline void Move(std::uint8_t* pixels, std::size_t to, std::size_t from, std::size_t count) {
  CountPixelWrites(to, count);
  std::memmove(pixels + to, pixels + from, count);
}

}  // namespace augensumme::pixel_writes
