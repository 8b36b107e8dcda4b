// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Comparisons of picture pixels with the colours a write would give them, by which the
// PixelStore skips writes that change nothing. The rows compared are short, so they go inline
// a word at a time, the last word overlapping the one before, and the shortest as two
// overlapping halves: comparing a pixel twice says what comparing it once does.
namespace augensumme::pixel_compare {

template <typename Word>
inline Word Load(const std::uint8_t* from) {
  Word w = 0;
  std::memcpy(&w, from, sizeof w);
  return w;
}

// Whether any of `count` pixels differs from its new colour.
inline bool Differs(const std::uint8_t* here, const std::uint8_t* colours, std::size_t count) {
  const auto differ8 = [&](std::size_t i) {
    return Load<std::uint64_t>(here + i) ^ Load<std::uint64_t>(colours + i);
  };
  if (count > 16 && count <= 32) {
    return (differ8(0) | differ8(8) | differ8(count - 16) | differ8(count - 8)) != 0;
  }
  if (count > 32) {
    for (std::size_t i = 0; i + 8 < count; i += 8) {
      if (Load<std::uint64_t>(here + i) != Load<std::uint64_t>(colours + i)) return true;
    }
    return Load<std::uint64_t>(here + count - 8) != Load<std::uint64_t>(colours + count - 8);
  }
  if (count >= 8) return (differ8(0) | differ8(count - 8)) != 0;
  if (count >= 4) {
    return ((Load<std::uint32_t>(here) ^ Load<std::uint32_t>(colours)) |
            (Load<std::uint32_t>(here + count - 4) ^ Load<std::uint32_t>(colours + count - 4))) !=
           0;
  }
  if (count >= 2) {
    return Load<std::uint16_t>(here) != Load<std::uint16_t>(colours) ||
           Load<std::uint16_t>(here + count - 2) != Load<std::uint16_t>(colours + count - 2);
  }
  return count == 1 && *here != *colours;
}

// Whether any pixel the mask selects differs from its new colour.
inline bool DiffersUnderMask(const std::uint8_t* here, const std::uint8_t* colours,
                             const std::uint8_t* mask, std::size_t count) {
  const auto differ = [&]<typename Word>(std::size_t i, Word /*size*/) {
    return (Load<Word>(here + i) ^ Load<Word>(colours + i)) & Load<Word>(mask + i);
  };
  if (count >= 8) {
    std::uint64_t d = 0;
    for (std::size_t i = 0; i + 8 < count; i += 8) d |= differ(i, std::uint64_t{});
    return (d | differ(count - 8, std::uint64_t{})) != 0;
  }
  if (count >= 4) return (differ(0, std::uint32_t{}) | differ(count - 4, std::uint32_t{})) != 0;
  if (count >= 2) return (differ(0, std::uint16_t{}) | differ(count - 2, std::uint16_t{})) != 0;
  return count == 1 && ((*here ^ *colours) & *mask) != 0;
}

}  // namespace augensumme::pixel_compare
