// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

namespace augensumme {

// The throws as the page's CSV download writes them, so that a class's files from the page and
// from the program pool alike: UTF-8 with a byte order mark (spreadsheets then read "Würfel"
// right), semicolons (German spreadsheets take commas for decimals), lines ending in CR LF.
// The header line, byte order mark first.
std::string ThrowsCsvHeader();
// One throw's line: `session` counts the program's starts of a game (1 before the first "j"),
// `throw_number` the throw's number since that start.
std::string ThrowsCsvLine(long long session, long long throw_number, int die1, int die2, int sum);

}  // namespace augensumme
