// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "game/session.h"

namespace augensumme {

// The chance of one throw: Die1 and Die2 of the game, and where they came from. With the
// program's own dice the generator is reseeded from the clock, at most once per clock value
// (the throw reads the clock again while it gives the value the previous such throw took),
// and its next two values make the dice; with sound dice (Session::sound_dice) the clock is not
// read. Counts and shows nothing: the throw does that (PerformThrow).
void ThrowDice(Session& s);

}  // namespace augensumme
