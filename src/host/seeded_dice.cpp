// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/seeded_dice.h"

#include <limits>

namespace augensumme {
namespace {

constexpr std::uint64_t RotateLeft(std::uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

// One step of SplitMix64 from `x`, which it advances.
std::uint64_t SplitMix64(std::uint64_t& x) {
  x += 0x9E3779B97F4A7C15U;
  std::uint64_t z = x;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9U;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBU;
  return z ^ (z >> 31);
}

// The values below this limit are a whole multiple of 6 in number (2^64 is 4 more than one):
// the 4 above it are thrown away, so every face has the same number of values.
constexpr std::uint64_t kFairLimit =
    std::uint64_t{0} - (std::numeric_limits<std::uint64_t>::max() % 6 + 1) % 6;
static_assert(kFairLimit % 6 == 0 && kFairLimit == std::uint64_t{0} - 4);

}  // namespace

SeededDice::SeededDice(std::uint64_t seed) {
  for (std::uint64_t& word : state_) word = SplitMix64(seed);
}

std::uint64_t SeededDice::NextValue() {
  const std::uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = RotateLeft(state_[3], 45);
  return result;
}

std::int16_t SeededDice::NextDie() {
  for (;;) {
    const std::uint64_t value = NextValue();
    if (value < kFairLimit) return static_cast<std::int16_t>(1 + value % 6);
  }
}

}  // namespace augensumme
