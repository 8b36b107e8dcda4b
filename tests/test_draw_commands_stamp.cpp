// SPDX-License-Identifier: GPL-2.0-or-later
// Strings drawn wholly on the screen go as the spans of a stamp made once per string and scale;
// every other way of drawing them carries out the commands one by one. A turn angle of 0 forces the
// second way without changing a pixel, so the two can be compared on the same strings.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "game/shapes.h"
#include "lettering/glyph_table.h"
#include "lettering/plot_text.h"
#include "services/draw_commands/execute.h"
#include "services/pen.h"
#include "support/test_machine.h"

namespace augensumme {
namespace {

using testing::TestMachine;

std::vector<std::string> Strings() {
  std::vector<std::string> strings = {std::string(CellEraser) + "BL8",
                                      std::string(MarkerShape),
                                      std::string(ValueEraser),
                                      std::string(KeyPromptShape),
                                      "NR5NU5NL5ND5",
                                      "BNR5",
                                      "R0",
                                      "FGEH",
                                      "C3U3C9R3B",
                                      "S2U3N",
                                      "U-5L-3",
                                      "S12R3D2",
                                      "R7E2C15H4",
                                      "M+5,3M+-7,2NM+3,-11",
                                      "C5M+12,5C9M-12,1BM+2,7C3M+1,-9"};
  for (const GlyphEntry& entry : GlyphTable) strings.emplace_back(entry.glyph);
  // The lettering's cells: eraser and glyph in one string.
  for (std::size_t i = 0; i < std::size(GlyphTable); i += 7) {
    strings.push_back("s8C0" + std::string(CellEraser) + "BL8s8C11" +
                      std::string(GlyphTable[i].glyph) + "br8");
  }
  return strings;
}

struct Pen {
  std::int16_t x, y;
  std::uint8_t scale, colour, x_fraction, y_fraction;
  bool blind, no_move;
  bool operator==(const Pen&) const = default;
};

Pen PenOf(const Machine& m) {
  const PenState& p = m.pen;
  return {p.x,          p.y,          p.scale,        p.colour,
          p.x_fraction, p.y_fraction, p.blind_prefix, p.no_move_prefix};
}

TEST(DrawStamp, DrawsWhatTheCommandsDrawOneByOne) {
  const std::vector<std::string> strings = Strings();
  std::mt19937 random(20261222);
  std::uniform_int_distribution<int> x_of(-40, 680);
  std::uniform_int_distribution<int> y_of(-40, 520);
  std::uniform_int_distribution<int> scale_of(0, 12);
  std::uniform_int_distribution<int> colour_of(0, 15);
  std::uniform_int_distribution<std::size_t> pick(0, strings.size() - 1);
  TestMachine stamped;
  TestMachine one_by_one;
  ExecuteDrawCommands(one_by_one.m, "TA0");
  for (int i = 0; i < 3000; ++i) {
    const auto x = static_cast<std::int16_t>(x_of(random));
    const auto y = static_cast<std::int16_t>(y_of(random));
    std::string scale = "S";
    scale += std::to_string(scale_of(random) * 2 + 1);
    const auto colour = static_cast<std::int16_t>(colour_of(random));
    const std::string& text = strings[pick(random)];
    for (TestMachine* t : {&stamped, &one_by_one}) {
      PlotPoint(t->m, x, y, colour);
      ExecuteDrawCommands(t->m, scale);
      ExecuteDrawCommands(t->m, text);
    }
    ASSERT_EQ(PenOf(stamped.m), PenOf(one_by_one.m)) << text << " at " << x << ", " << y;
    ASSERT_TRUE(stamped.m.console.Pixels.pixels == one_by_one.m.console.Pixels.pixels)
        << text << " at " << x << ", " << y << " " << scale;
  }
}

}  // namespace
}  // namespace augensumme
