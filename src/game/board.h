// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>

namespace augensumme {

struct Machine;
enum class Mode;

// Board constants; every position of the histogram and the count row derives from them.
inline constexpr std::int16_t SumLabelX = 90;
inline constexpr std::int16_t SumLabelY = 360;
inline constexpr std::int16_t KeyPromptX = SumLabelX + 510;
inline constexpr std::int16_t KeyPromptY = SumLabelY + 70;

// Draws everything on the board that does not change from throw to throw.
void DrawBoard(Machine& m, Mode mode);

}  // namespace augensumme
