// SPDX-License-Identifier: GPL-2.0-or-later
#include "services/random.h"

#include <cstdint>
#include <cstring>

#include "services/machine.h"

namespace augensumme {

namespace {

// The addend is odd and the multiplier is 1 modulo 4, so the state takes all 2^24 values before it
// repeats.
constexpr std::uint64_t kMultiplier = 0xFD43FD;
constexpr std::uint64_t kAddend = 0xC39EC3;
constexpr std::uint64_t kStateMask = 0xFFFFFF;
constexpr float kStateRange = 16777216.0f;  // 2^24

// Byte i of the value's little-endian IEEE 754 image, whatever the host's byte order.
std::uint32_t DoubleByte(std::uint64_t bits, int i) {
  return static_cast<std::uint32_t>(bits >> (8 * i)) & 0xFFu;
}

}  // namespace

void Reseed(Machine& m, double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const std::uint32_t w2 = DoubleByte(bits, 4) | DoubleByte(bits, 5) << 8;
  const std::uint32_t w3 = DoubleByte(bits, 6) | DoubleByte(bits, 7) << 8;
  // Reseed(1.0) gives w2 = 0 and w3 = 0x3FF0, so the state 0x050000 becomes 0x3FF000.
  m.random.value = (m.random.value & 0xFFu) | (w2 ^ w3) << 8;
}

float NextRandom(Machine& m) {
  const std::uint64_t next = (m.random.value * kMultiplier + kAddend) & kStateMask;
  m.random.value = static_cast<std::uint32_t>(next);
  // A state below 2^24 converts to float exactly and the divisor is a power of two, so the result
  // never rounds up to 1.
  return static_cast<float>(m.random.value) / kStateRange;
}

}  // namespace augensumme
