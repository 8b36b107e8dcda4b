// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "host/sound_dice.h"

namespace augensumme {

// Sound dice that a seed makes reproducible: the same seed gives the same dice on every
// machine and in every build (the desktop's and the browser's), for tests and pictures.
// xoshiro256** with its state filled from the seed by SplitMix64, as its authors advise; a die
// is taken from one 64-bit value by rejection, so the six faces are exactly equally likely.
class SeededDice final : public SoundDice {
 public:
  // The largest seed: every seed up to it is exact in a JavaScript number too.
  static constexpr std::uint64_t kMaxSeed = (std::uint64_t{1} << 53) - 1;

  explicit SeededDice(std::uint64_t seed);

  std::int16_t NextDie() override;
  // The generator's next 64-bit value.
  std::uint64_t NextValue();

 private:
  std::array<std::uint64_t, 4> state_{};
};

}  // namespace augensumme
