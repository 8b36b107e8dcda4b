// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/mode.h"

namespace augensumme {

// How often each sum 2-12 has been thrown, in single precision.
struct SumTally {
  std::array<float, 11> counts{};

  float& operator[](int sum) { return counts[static_cast<std::size_t>(sum - 2)]; }
  float operator[](int sum) const { return counts[static_cast<std::size_t>(sum - 2)]; }
};

// Where a throw's dice came from: the program's own (its generator reseeded from the clock) or
// a sound generator (host/sound_dice.h).
enum class DiceSource : std::uint8_t { kClock, kGenerator };

// One throw as the throw logs write it: numbered by its true count since the title, which
// goes on past the on-screen counter's 32767.
struct ThrowRecord {
  std::int64_t number = 0;
  std::int16_t die1 = 0;
  std::int16_t die2 = 0;
  std::int16_t sum = 0;
  DiceSource source = DiceSource::kClock;
};

// The game's own state; it lives from one title screen to the next.
struct GameState {
  SumTally SumCounts;
  std::int16_t ThrowCount = 0;
  // Every throw since the title, for the logs; ThrowCount stops at 32767 as the screen shows.
  std::int64_t throw_number = 0;
  std::string ModeKey = "1";
  std::string LastKey;
  std::int16_t Die1 = 0;
  std::int16_t Die2 = 0;
  std::int16_t DiceSum = 0;
  DiceSource source = DiceSource::kClock;  // of the last throw
};

// The mode of the game's menu key. ModeKey only ever holds a menu key; the game starts in "1".
inline Mode ModeOf(const GameState& g) {
  return ModeOfKey(g.ModeKey).value_or(Mode::kWithPauses);
}

// The game's last throw.
inline ThrowRecord LastThrow(const GameState& g) {
  return ThrowRecord{g.throw_number, g.Die1, g.Die2, g.DiceSum, g.source};
}

}  // namespace augensumme
