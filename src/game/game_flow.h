// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <functional>

#include "game/session.h"

namespace augensumme {

// Told of a throw with the game as it stands (its last throw is LastThrow, numbered by its true
// count). For what follows the game from outside: the replay tool's throw log and frames, the
// page's statistics, tests. The game never reads anything back.
using ThrowObserver = std::function<void(const GameState&)>;

struct ThrowObservers {
  // As soon as the throw is made: counted and in the tally, before its display begins. A run
  // that ends inside the display (a pause that never ends on a replay's clock) has still made
  // the throw.
  ThrowObserver made;
  // Once the board shows the throw.
  ThrowObserver shown;
};

// The screens of the program's cycle.
enum class Screen { kTitle, kBoard, kEndPrompt };

// Told as the program turns to a screen, before it is drawn, for what names the screen from
// outside (the page's text alternative of the picture); at kBoard ModeKey holds the mode.
using ScreenObserver = std::function<void(Screen, const GameState&)>;

// The whole program: start-up, then title, board and end prompt in a cycle. Ends only by
// ProgramEnd.
[[noreturn]] void RunProgram(Session& s, const ThrowObservers& observers = {},
                             const ScreenObserver& screens = {});

// Empties the tally, shows the title and menu and takes the mode's key into ModeKey.
void ShowTitleMenu(Session& s);
// Draws the board and throws until Esc is taken at a key wait.
void RunBoard(Session& s, const ThrowObservers& observers = {});
void PerformThrow(Session& s, const ThrowObservers& observers = {});
// Returns for a restart ("j" or "J"); "n" or "N" ends the program.
void AskAgain(Session& s);

}  // namespace augensumme
