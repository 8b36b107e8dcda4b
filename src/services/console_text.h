// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

namespace augensumme {

struct Machine;

void SetCursor(Machine& m, std::int16_t row, std::int16_t column);
void SetTextColour(Machine& m, std::int16_t colour);
void PrintText(Machine& m, std::string_view text, bool end_line = false);
void PrintTab(Machine& m, std::int16_t column);
// Ends the current line: column 1 of the next row, scrolling at the bottom of the scroll
// area; on redirected output the bytes 13, 10.
void LineEnd(Machine& m);

}  // namespace augensumme
