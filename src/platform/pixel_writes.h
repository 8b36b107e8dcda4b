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
  std::memcpy(pixels + offset, colours, count);
}

// Where `mask` is 0xFF the colour from `colours`, where it is 0 the pixel as it was.
inline void Blend(std::uint8_t* pixels, std::size_t offset, const std::uint8_t* colours,
                  const std::uint8_t* mask, std::size_t count) {
  std::uint8_t* p = pixels + offset;
  std::size_t i = 0;
  // Eight pixels at a time: the rows of the lettering are 9 to 17 pixels long.
  for (; i + 8 <= count; i += 8) {
    std::uint64_t old = 0;
    std::uint64_t fresh = 0;
    std::uint64_t keep = 0;
    std::memcpy(&old, p + i, 8);
    std::memcpy(&fresh, colours + i, 8);
    std::memcpy(&keep, mask + i, 8);
    old = (old & ~keep) | (fresh & keep);
    std::memcpy(p + i, &old, 8);
  }
  for (; i < count; ++i) {
    p[i] = static_cast<std::uint8_t>((p[i] & ~mask[i]) | (colours[i] & mask[i]));
  }
}

// The source may overlap the destination.
inline void Move(std::uint8_t* pixels, std::size_t to, std::size_t from, std::size_t count) {
  std::memmove(pixels + to, pixels + from, count);
}

}  // namespace augensumme::pixel_writes
