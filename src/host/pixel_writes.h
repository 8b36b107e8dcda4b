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

// A copy of a fixed size, which the compiler makes one load and one store.
template <std::size_t kBytes>
inline void CopyBytes(std::uint8_t* to, const std::uint8_t* from) {
  std::memcpy(to, from, kBytes);
}

inline void Copy(std::uint8_t* pixels, std::size_t offset, const std::uint8_t* colours,
                 std::size_t count) {
  // The pictures' rows are short: up to 64 pixels go inline, a word at a time with the last
  // word overlapping, and the shortest as two overlapping halves, rather than through a call.
  std::uint8_t* to = pixels + offset;
  if (count >= 8 && count <= 16) {
    CopyBytes<8>(to, colours);
    CopyBytes<8>(to + count - 8, colours + count - 8);
  } else if (count > 16 && count <= 64) {
    for (std::size_t i = 0; i + 8 < count; i += 8) CopyBytes<8>(to + i, colours + i);
    CopyBytes<8>(to + count - 8, colours + count - 8);
  } else if (count >= 4 && count < 8) {
    CopyBytes<4>(to, colours);
    CopyBytes<4>(to + count - 4, colours + count - 4);
  } else if (count >= 2 && count < 4) {
    CopyBytes<2>(to, colours);
    CopyBytes<2>(to + count - 2, colours + count - 2);
  } else if (count == 1) {
    *to = *colours;
  } else {
    std::memcpy(to, colours, count);
  }
}

// Where `mask` is 0xFF the colour from `colours`, where it is 0 the pixel as it was. A word
// at a time, the last word overlapping the one before, and the shortest as two overlapping
// halves: blending a pixel twice leaves what blending it once does.
template <typename Word>
inline void BlendWord(std::uint8_t* p, const std::uint8_t* colours, const std::uint8_t* mask) {
  Word old = 0;
  Word fresh = 0;
  Word keep = 0;
  std::memcpy(&old, p, sizeof(Word));
  std::memcpy(&fresh, colours, sizeof(Word));
  std::memcpy(&keep, mask, sizeof(Word));
  old = static_cast<Word>((old & ~keep) | (fresh & keep));
  std::memcpy(p, &old, sizeof(Word));
}

inline void Blend(std::uint8_t* pixels, std::size_t offset, const std::uint8_t* colours,
                  const std::uint8_t* mask, std::size_t count) {
  std::uint8_t* p = pixels + offset;
  if (count >= 8) {
    for (std::size_t i = 0; i + 8 < count; i += 8) {
      BlendWord<std::uint64_t>(p + i, colours + i, mask + i);
    }
    BlendWord<std::uint64_t>(p + count - 8, colours + count - 8, mask + count - 8);
  } else if (count >= 4) {
    BlendWord<std::uint32_t>(p, colours, mask);
    BlendWord<std::uint32_t>(p + count - 4, colours + count - 4, mask + count - 4);
  } else if (count >= 2) {
    BlendWord<std::uint16_t>(p, colours, mask);
    BlendWord<std::uint16_t>(p + count - 2, colours + count - 2, mask + count - 2);
  } else if (count == 1) {
    BlendWord<std::uint8_t>(p, colours, mask);
  }
}

// Eight pixels from a word, the first its lowest byte.
inline void WriteWord(std::uint8_t* pixels, std::size_t offset, std::uint64_t colours) {
  std::memcpy(pixels + offset, &colours, sizeof colours);
}

// The same where `mask`'s byte is 0xFF; where it is 0 the pixel keeps its colour.
inline void WriteWordMasked(std::uint8_t* pixels, std::size_t offset, std::uint64_t colours,
                            std::uint64_t mask) {
  std::uint64_t old = 0;
  std::memcpy(&old, pixels + offset, sizeof old);
  old = (old & ~mask) | (colours & mask);
  std::memcpy(pixels + offset, &old, sizeof old);
}

// The source may overlap the destination.
inline void Move(std::uint8_t* pixels, std::size_t to, std::size_t from, std::size_t count) {
  std::memmove(pixels + to, pixels + from, count);
}

}  // namespace augensumme::pixel_writes
