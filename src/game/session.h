// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "game/game_state.h"
#include "services/machine.h"

namespace augensumme {

// One run of the program on one host.
struct Session {
  explicit Session(Host& host) : machine(host) {}

  Machine machine;
  GameState game;
};

}  // namespace augensumme
