// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

#include "game/board.h"
#include "game/game_state.h"

namespace augensumme {

struct Machine;

// Shows the game's last throw: the values, a marker in the sum's column, the counts and the
// throw counter; in modes "1" and "2" then the key-prompt sign and the bell. Called once after
// every throw of a board: the board's first throw letters every count, each later one only the
// thrown sum's, since the others still show what the throw before lettered.
void ShowThrow(Machine& m, const GameState& g);

// The key-prompt sign and the bell.
void ShowKeyPrompt(Machine& m);

// The literal steps of a throw's display, which game/fast_pictures.h records its pictures
// from and falls back to.
void BlankField(Machine& m, BoardPoint field);
void LetterValue(Machine& m, BoardPoint field, std::string_view text, std::int16_t ink);
void DrawMarkerAt(Machine& m, std::int16_t x, std::int16_t y);
void DrawKeyPromptSign(Machine& m);
void LetterNumber(Machine& m, BoardPoint at, std::string_view blanks, std::string_view text);

}  // namespace augensumme
