// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// The raw writes that every PixelStore operation ends in, by byte offset into the picture.
// Kept apart from the store so that a build of the core for measurement can count them with
// a header of its own.
namespace augensumme::pixel_writes {

inline void Write(std::uint8_t* pixels, std::size_t offset, std::uint8_t colour) {
  pixels[offset] = colour;
}

inline void Fill(std::uint8_t* pixels, std::size_t offset, std::size_t count, std::uint8_t colour) {
  std::memset(pixels + offset, colour, count);
}

inline void Copy(std::uint8_t* pixels, std::size_t offset, const std::uint8_t* colours,
                 std::size_t count) {
  // The lettering's rows, 8 to 16 pixels, as two overlapping words rather than a call.
  if (count >= 8 && count <= 16) {
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    std::memcpy(&head, colours, 8);
    std::memcpy(&tail, colours + count - 8, 8);
    std::memcpy(pixels + offset, &head, 8);
    std::memcpy(pixels + offset + count - 8, &tail, 8);
    return;
  }
  std::memcpy(pixels + offset, colours, count);
}

// Where `mask` is 0xFF the colour from `colours`, where it is 0 the pixel as it was.
inline void Blend(std::uint8_t* pixels, std::size_t offset, const std::uint8_t* colours,
                  const std::uint8_t* mask, std::size_t count) {
  std::uint8_t* p = pixels + offset;
  if (count < 8) {
    for (std::size_t i = 0; i < count; ++i) {
      p[i] = static_cast<std::uint8_t>((p[i] & ~mask[i]) | (colours[i] & mask[i]));
    }
    return;
  }
  // Eight pixels at a time, the last eight overlapping the ones before: blending a pixel twice
  // leaves what blending it once does.
  const auto blend8 = [&](std::size_t i) {
    std::uint64_t old = 0;
    std::uint64_t fresh = 0;
    std::uint64_t keep = 0;
    std::memcpy(&old, p + i, 8);
    std::memcpy(&fresh, colours + i, 8);
    std::memcpy(&keep, mask + i, 8);
    old = (old & ~keep) | (fresh & keep);
    std::memcpy(p + i, &old, 8);
  };
  for (std::size_t i = 0; i + 8 < count; i += 8) blend8(i);
  blend8(count - 8);
}

// The source may overlap the destination.
inline void Move(std::uint8_t* pixels, std::size_t to, std::size_t from, std::size_t count) {
  std::memmove(pixels + to, pixels + from, count);
}

}  // namespace augensumme::pixel_writes
