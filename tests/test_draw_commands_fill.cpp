// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "services/console_screen.h"
#include "services/draw_commands/execute.h"
#include "services/pen.h"
#include "support/test_machine.h"

namespace augensumme {
namespace {

using testing::CountColour;
using testing::TestMachine;

constexpr int kAllPixels = kScreenWidth * kScreenHeight;
// A box in colour 3 with its corners at (100, 100) and (110, 110): 40 pixels of border
// around 81 inside.
constexpr const char* kBox = "BM100,100C3R10D10L10U10";

struct FillCase {
  const char* what;
  const char* before;  // drawn first, from the pen's start at the centre
  const char* fill;
  std::vector<std::pair<std::uint8_t, int>> counts;  // colour, pixels of it afterwards
  std::vector<std::pair<testing::Point, std::uint8_t>> pixels;
  std::uint8_t pen_colour;
  std::optional<int> pen_x;
};

TEST(DrawCommandsFill, FillsUpToTheBorderColourOnly) {
  const FillCase cases[] = {
      {"the inside of a closed box",
       kBox,
       "BM105,105P4,3",
       {{4, 81}, {3, 40}},
       {{{101, 101}, 4}, {{109, 109}, 4}, {{99, 105}, 0}},
       4,
       {}},
      {"the whole screen around the box, without overflowing into it",
       kBox,
       "BM0,0P14,3",
       {{14, kAllPixels - 40 - 81}, {0, 81}},
       {},
       14,
       {}},
      // Walls of colour 5 across the screen and a closed box already in the fill colour 4:
      // only colour 3 bounds the fill, so the inside of the box is filled as well.
      {"across pixels of other colours and of the fill colour",
       "BM200,0C5D479BM0,300R639C4BM10,10R0BM400,400R10D10L10U10",
       "BM50,50P4,3",
       {{4, kAllPixels}},
       {},
       4,
       {}},
      {"in the border colour, stopping at its own pixels",
       kBox,
       "BM105,105P3,3",
       {{3, 121}},
       {},
       3,
       {}},
      {"nothing when the pen's pixel has the border colour",
       kBox,
       "BM100,105P4,3",
       {{4, 0}, {3, 40}},
       {},
       4,
       {}},
      // 259 is 3 after the reduction; 20 is 15.
      {"with both colour numbers reduced",
       kBox,
       "BM105,105P20,259",
       {{15, 81}, {3, 40}},
       {},
       15,
       {}},
      {"nothing from a pen off the screen, whose colour still changes",
       "BM700,100",
       "P6,3",
       {{0, kAllPixels}},
       {},
       6,
       700},
      {"and keeps the prefixes for the next movement",
       "",
       "BM5,5BP2,3R4",
       {{2, kAllPixels}},
       {},
       2,
       9},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestMachine t;
    ExecuteDrawCommands(t.m, c.before);
    ExecuteDrawCommands(t.m, c.fill);
    for (const auto& [colour, count] : c.counts) {
      EXPECT_EQ(CountColour(t.m.console.Pixels, colour), count) << "colour " << int{colour};
    }
    for (const auto& [point, colour] : c.pixels) {
      EXPECT_EQ(t.m.console.Pixels.Get(point.first, point.second), colour)
          << point.first << "," << point.second;
    }
    EXPECT_EQ(t.m.pen.colour, c.pen_colour);
    if (c.pen_x) {
      EXPECT_EQ(t.m.pen.x, *c.pen_x);
    }
  }
}

}  // namespace
}  // namespace augensumme
