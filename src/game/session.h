// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <optional>

#include "game/game_state.h"
#include "host/sound_dice.h"
#include "services/machine.h"

namespace augensumme {

// One run of the program on one host.
struct Session {
  explicit Session(Host& host) : machine(host) {}

  Machine machine;
  GameState game;
  // The dice of the next throw: the program's own while this is null, else these. The host's
  // or the program's choice (not the game's); it may change between any two throws.
  SoundDice* sound_dice = nullptr;
  // The clock value the last throw with the program's dice reseeded with. It lives for the
  // whole run, as the generator's state does: the next such throw waits for another value.
  std::optional<float> last_seed_seconds;
};

}  // namespace augensumme
