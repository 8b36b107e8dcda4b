// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "game/game_state.h"

namespace augensumme {

// The throws as the page's CSV download writes them, so that a class's files from the page and
// from the program pool alike: UTF-8 with a byte order mark (spreadsheets then read "Würfel"
// right), semicolons (German spreadsheets take commas for decimals), lines ending in CR LF.
// The last column, Zufall, names each throw's dice: "Uhr" (the program's own, from its clock)
// or "Zufallsgenerator" (a sound generator). Files written before it lack that column.
// The header line, byte order mark first.
std::string ThrowsCsvHeader();
// Whether `line` is the header of such a file, this one or the earlier one without Zufall:
// with or without the byte order mark and the line end (CR LF or LF).
bool IsThrowsCsvHeader(std::string_view line);
// One throw's line: `session` counts the program's starts of a game (1 before the first "j"),
// `throw_number` the throw's number since that start.
std::string ThrowsCsvLine(long long session, long long throw_number, int die1, int die2, int sum,
                          DiceSource source);
// The word of the Zufall column.
std::string_view DiceSourceWord(DiceSource source);

}  // namespace augensumme
