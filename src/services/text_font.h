// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <cstdint>

namespace augensumme {

// The text layer's 8 x 16 glyphs of code page 437: 16 rows per character, the top row first,
// the leftmost pixel in the highest bit. Generated at build time from the console font.
extern const std::array<std::uint8_t, 256 * 16> TextFont;

}  // namespace augensumme
