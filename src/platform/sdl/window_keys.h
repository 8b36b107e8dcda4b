// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <SDL2/SDL_keyboard.h>

namespace augensumme {

// Keys that belong to the window, not to the game. Neither has a code the console passes on
// (Alt+Enter's scan code is outside its set, PrtSc has none), so no key of the game is lost.
enum class WindowKey {
  kNone,
  kToggleFullscreen,  // Alt+Enter
  kSavePicture,       // PrtSc (Ctrl+PrtSc is a key of the game)
};

WindowKey WindowKeyOf(const SDL_Keysym& key);

}  // namespace augensumme
