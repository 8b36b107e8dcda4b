// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

namespace augensumme {

struct Machine;

// Draws the erase block of one cell; the pen returns to where it started.
inline constexpr std::string_view CellEraser = "U14RD14RU14RD14RU14RD14RU14RD14RU14D14";

// Letters `text` from the pen position (x, y) in vector glyphs at scale `size` ("4" or "8"),
// strokes in `ink`, each cell cleared in `paper` first. A character without a glyph stops the
// lettering with a message on the text layer.
void PlotText(Machine& m, std::int16_t x, std::int16_t y, std::string_view text,
              std::string_view size, std::int16_t ink, std::int16_t paper);

}  // namespace augensumme
