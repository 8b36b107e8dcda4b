// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>

namespace augensumme {

// Dice from a sound generator, apart from the program's clock and its own generator: every die
// 1 to 6, the six equally likely, each independent of all others. A host or a program offers
// one; the game throws with it while it is chosen.
class SoundDice {
 public:
  virtual ~SoundDice() = default;

  virtual std::int16_t NextDie() = 0;
};

}  // namespace augensumme
