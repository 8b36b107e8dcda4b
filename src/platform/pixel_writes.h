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

// The source may overlap the destination.
inline void Move(std::uint8_t* pixels, std::size_t to, std::size_t from, std::size_t count) {
  std::memmove(pixels + to, pixels + from, count);
}

}  // namespace augensumme::pixel_writes
