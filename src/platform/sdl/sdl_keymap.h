// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <SDL2/SDL_keyboard.h>

#include <optional>
#include <string_view>
#include <vector>

#include "host/key_event.h"

namespace augensumme {

// The key a key-down event stands for, or nothing when the key has no code the program knows
// or when its character arrives as text input instead (printable keys never map here, so no
// key is delivered twice).
std::optional<KeyEvent> MapKeyDown(const SDL_Keysym& key);

// Whether text input typed with these modifiers is a character for the program. Text typed
// with Ctrl or Alt held is not: those keys come from key-down. AltGr is no Alt.
bool AcceptsTextInput(Uint16 modifiers);

// The code page 437 keys of one text input event; characters without a byte are dropped.
std::vector<KeyEvent> MapTextInput(std::string_view utf8);

}  // namespace augensumme
