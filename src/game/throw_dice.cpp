// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/throw_dice.h"

#include <cmath>
#include <cstdint>

#include "services/clock.h"
#include "services/random.h"

namespace augensumme {
namespace {

// One die from a generator value k / 2^24: 1 + floor(6k / 2^24), formed exactly in double.
std::int16_t Die(float r) {
  return static_cast<std::int16_t>(1 + static_cast<int>(std::floor(6.0 * static_cast<double>(r))));
}

// The clock value a throw with the program's dice reseeds with. While the reading equals the one
// the previous throw took it is read again, each time a reading of its own: so no run of
// throws shares one value, and the state's low byte never runs through its cycle of 128 on it.
// The first throw of the run takes its first reading.
float NextSeedSeconds(Session& s) {
  float seconds = SecondsSinceMidnight(s.machine);
  if (s.last_seed_seconds) {
    while (seconds == *s.last_seed_seconds) seconds = SecondsSinceMidnight(s.machine);
  }
  s.last_seed_seconds = seconds;
  return seconds;
}

}  // namespace

void ThrowDice(Session& s) {
  GameState& g = s.game;
  if (s.sound_dice != nullptr) {
    // Sound dice need no clock: the throw is made at once.
    g.Die1 = s.sound_dice->NextDie();
    g.Die2 = s.sound_dice->NextDie();
    g.source = DiceSource::kGenerator;
    return;
  }
  Reseed(s.machine, static_cast<double>(NextSeedSeconds(s)));
  g.Die1 = Die(NextRandom(s.machine));
  g.Die2 = Die(NextRandom(s.machine));
  g.source = DiceSource::kClock;
}

}  // namespace augensumme
