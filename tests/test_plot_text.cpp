// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "lettering/plot_text.h"
#include "services/console_screen.h"
#include "services/draw_commands/execute.h"
#include "services/pen.h"
#include "support/test_machine.h"

namespace augensumme {
namespace {

using testing::PaintEverything;
using testing::Point;
using testing::TestMachine;

// Checks the exact pixels that lettering leaves on the screen, together with the pen and text
// cursor afterwards. Several tests first paint the screen in this colour, which is neither ink nor
// paper, so that an erased pixel can be told from an untouched one. They then letter a string and
// compare the whole screen, as a set of points, with a set worked out by hand. The others look at
// ink pixels alone, by count or against an earlier or second drawing. Each test builds its own
// machines, so no pen position, scale or colour carries over between tests.
constexpr std::uint8_t kBackground = 9;

// A caller passes from_row to leave out the rows above it: 16 skips rows 0 to 15, where text row 1
// puts its message.
std::set<Point> PixelsOfColour(const PixelStore& store, std::uint8_t colour, int from_row = 0) {
  std::set<Point> points;
  for (int y = from_row; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (store.Get(x, y) == colour) points.emplace(x, y);
    }
  }
  return points;
}

std::set<Point> PixelsNotOfColour(const PixelStore& store, std::uint8_t colour) {
  std::set<Point> points;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (store.Get(x, y) != colour) points.emplace(x, y);
    }
  }
  return points;
}

// " 5" at size 8: two cells, each erased by the zigzag of the blank in the paper colour (o),
// the 5 drawn over the second in the ink (#); every pixel around them keeps the background.
TEST(PlotText, NumberTextErasesEachCellAndLettersItsDigit) {
  // Two cells of 16 pixels run from x 185 to 217 and share the column at 201, hence 33 columns; y
  // 32 to 60 gives 29 rows. The 5 stands at x 187 to 199, inside the first cell, although its own
  // turn starts at 201: a glyph lands in the cell left of the position it is lettered from.
  constexpr int kLeft = 185;
  constexpr int kTop = 32;
  constexpr const char* kExpected[] = {
      "ooo.ooo.ooo.ooo.ooo.ooo.ooo.ooo.o",  // 32
      "o.o.o.o.o.o.o.o.o.o.o.o.o.o.o.o.o",  // 33
      "o.o.o.o.o.o.o.o.o.o.o.o.o.o.o.o.o",  // 34
      "o.o.o.o.o.o.o.o.o.o.o.o.o.o.o.o.o",  // 35
      "o.#############.o.o.o.o.o.o.o.o.o",  // 36
      "o.#.o.o.o.o.o.o.o.o.o.o.o.o.o.o.o",  // 37
      "o.#.#.o.o.o.o.o.o.o.o.o.o.o.o.o.o",  // 38
      "o.#.#.o.o.o.o.o.o.o.o.o.o.o.o.o.o",  // 39
      "o.#.#.o.o.o.o.o.o.o.o.o.o.o.o.o.o",  // 40
      "o.#.#.o.o.o.o.o.o.o.o.o.o.o.o.o.o",  // 41
      "o.#.#.o.o.o.o.o.o.o.o.o.o.o.o.o.o",  // 42
      "o.#.#.o.o.o.o.o.o.o.o.o.o.o.o.o.o",  // 43
      "o.###########.o.o.o.o.o.o.o.o.o.o",  // 44
      "o.o.o.o.o.o.#.o.o.o.o.o.o.o.o.o.o",  // 45
      "o.o.o.o.o.o.#.#.o.o.o.o.o.o.o.o.o",  // 46
      "o.o.o.o.o.o.#.#.o.o.o.o.o.o.o.o.o",  // 47
      "o.o.o.o.o.o.#.#.o.o.o.o.o.o.o.o.o",  // 48
      "o.o.o.o.o.o.#.#.o.o.o.o.o.o.o.o.o",  // 49
      "o.o.o.o.o.o.#.#.o.o.o.o.o.o.o.o.o",  // 50
      "o.o.o.o.o.o.#.#.o.o.o.o.o.o.o.o.o",  // 51
      "o.###.o.o.o.#.#.o.o.o.o.o.o.o.o.o",  // 52
      "o.o.#.o.o.o.#.o.o.o.o.o.o.o.o.o.o",  // 53
      "o.o.#########.o.o.o.o.o.o.o.o.o.o",  // 54
      "o.o.o.o.o.o.o.o.o.o.o.o.o.o.o.o.o",  // 55
      "o.o.o.o.o.o.o.o.o.o.o.o.o.o.o.o.o",  // 56
      "o.o.o.o.o.o.o.o.o.o.o.o.o.o.o.o.o",  // 57
      "o.o.o.o.o.o.o.o.o.o.o.o.o.o.o.o.o",  // 58
      "o.o.o.o.o.o.o.o.o.o.o.o.o.o.o.o.o",  // 59
      "o.ooo.ooo.ooo.ooo.ooo.ooo.ooo.ooo",  // 60
  };
  TestMachine t;
  PaintEverything(t.m, kBackground);
  PlotText(t.m, 185, 60, " 5", "8", 11, 0);

  const PixelStore& shown = t.m.console.Pixels;
  std::set<Point> expected_changed;
  for (int row = 0; row < static_cast<int>(std::size(kExpected)); ++row) {
    const std::string_view line = kExpected[row];
    for (int column = 0; column < static_cast<int>(line.size()); ++column) {
      const int x = kLeft + column;
      const int y = kTop + row;
      const char c = line[static_cast<std::size_t>(column)];
      // A dot expects the background, so the gaps between the eraser's strokes are checked as
      // strictly as the strokes.
      const std::uint8_t colour = c == '#' ? 11 : c == 'o' ? 0 : kBackground;
      EXPECT_EQ(shown.Get(x, y), colour) << x << "," << y;
      if (c != '.') expected_changed.emplace(x, y);
    }
  }
  // The loop above looks only inside the 33 by 29 picture; this comparison also fails for a stray
  // pixel elsewhere on the screen.
  EXPECT_EQ(PixelsNotOfColour(shown, kBackground), expected_changed);
  EXPECT_EQ(PixelsOfColour(shown, 11).size(), 66U);
  // One cell per character, the blank included: 185 + 2 * 16 = 217, back on the starting row.
  EXPECT_EQ(t.m.pen.x, 217);
  EXPECT_EQ(t.m.pen.y, 60);
  EXPECT_EQ(t.m.pen.scale, 8) << "the size stays set for later strings";
  EXPECT_EQ(t.m.pen.colour, 11) << "so does the ink";
}

// At size 4 the erase block is solid: n blanks clear exactly the n cells right of x in the
// paper colour, the point set first included.
TEST(PlotText, BlanksAtSizeFourClearTheirCellsInThePaperColour) {
  for (std::int16_t paper : {0, 5}) {
    SCOPED_TRACE("paper " + std::to_string(paper));
    TestMachine t;
    PaintEverything(t.m, kBackground);
    PlotText(t.m, 300, 200, "   ", "4", 11, paper);

    // Three cells of 8 pixels reach from x 300 to 324, which is 25 columns because neighbouring
    // cells share an edge; the rows are the 15 that end at y 200.
    std::set<Point> block;
    for (int y = 186; y <= 200; ++y) {
      for (int x = 300; x <= 324; ++x) block.emplace(x, y);
    }
    EXPECT_EQ(PixelsNotOfColour(t.m.console.Pixels, kBackground), block);
    // The check before this one fixes which pixels changed; this one fixes that they hold the
    // paper colour, not the ink.
    EXPECT_EQ(PixelsOfColour(t.m.console.Pixels, static_cast<std::uint8_t>(paper)), block);
    EXPECT_EQ(t.m.pen.x, 324);
    EXPECT_EQ(t.m.pen.y, 200);
  }
}

// At size 8 the eraser's strokes stand two pixels apart: nine columns of 29 pixels, joined
// alternately along the top and the bottom row, the other odd columns left alone.
TEST(PlotText, EraseBlockAtSizeEightIsAComb) {
  TestMachine t;
  PaintEverything(t.m, kBackground);
  PlotText(t.m, 300, 200, " ", "8", 11, 0);

  std::set<Point> comb;
  for (int stroke = 0; stroke < 9; ++stroke) {
    // Strokes stand at x 300, 302 and so on up to 316, the far edge of the cell, where the pen
    // also ends.
    for (int y = 172; y <= 200; ++y) comb.emplace(300 + 2 * stroke, y);
  }
  // Between the strokes, x 301, 305, 309 and 313 are joined at the top, and 303, 307, 311 and 315
  // at the bottom.
  for (int pair = 0; pair < 4; ++pair) {
    comb.emplace(300 + 4 * pair + 1, 172);
    comb.emplace(300 + 4 * pair + 3, 200);
  }
  EXPECT_EQ(PixelsNotOfColour(t.m.console.Pixels, kBackground), comb);
  EXPECT_EQ(PixelsOfColour(t.m.console.Pixels, 0), comb);
  EXPECT_EQ(t.m.pen.x, 316);
}

// The A lettered from x 300 stands in the cell from 284 to 300, so the blank has to start one cell
// further left to pass over it. Its strokes fall on even distances from 284 and clear the ink
// there, while ink at odd distances stays.
TEST(PlotText, SizeEightBlankOverAGlyphKeepsItsOddColumns) {
  TestMachine t;
  PlotText(t.m, 300, 200, "A", "8", 11, 0);
  const std::set<Point> glyph = PixelsOfColour(t.m.console.Pixels, 11);

  PlotText(t.m, 284, 200, " ", "8", 11, 0);

  std::set<Point> odd_columns;
  for (const Point& p : glyph) {
    if ((p.first - 284) % 2 == 1) odd_columns.insert(p);
  }
  // Guards against an empty proof: the glyph needs ink in both kinds of column, or the last
  // comparison could not tell a partial erase from none or a full one.
  ASSERT_FALSE(odd_columns.empty());
  ASSERT_LT(odd_columns.size(), glyph.size());
  EXPECT_EQ(PixelsOfColour(t.m.console.Pixels, 11), odd_columns);
}

// Scale 12 and colour 5 are set beforehand so that both outcomes show: the size "4" is not applied
// without a character to letter, but the starting point still replaces the pen's colour with the
// paper's.
TEST(PlotText, EmptyTextSetsOnlyItsPointAndKeepsTheScale) {
  TestMachine t;
  PaintEverything(t.m, kBackground);
  ExecuteDrawCommands(t.m, "S12C5");
  PlotText(t.m, 300, 200, "", "4", 11, 0);

  EXPECT_EQ(PixelsNotOfColour(t.m.console.Pixels, kBackground), (std::set<Point>{{300, 200}}));
  EXPECT_EQ(t.m.console.Pixels.Get(300, 200), 0);
  EXPECT_EQ(t.m.pen.x, 300);
  EXPECT_EQ(t.m.pen.y, 200);
  EXPECT_EQ(t.m.pen.scale, 12);
  EXPECT_EQ(t.m.pen.colour, 0) << "the colour of the point";
}

// No background paint is needed, since only pixels in ink 11 are counted.
TEST(PlotText, LowerAndUpperCaseLetterDifferentGlyphs) {
  TestMachine lower;
  TestMachine upper;
  PlotText(lower.m, 300, 200, "a", "4", 11, 0);
  PlotText(upper.m, 300, 200, "A", "4", 11, 0);
  // The glyph table's counts at size "4": 28 pixels for "a", 39 for "A".
  const std::set<Point> a = PixelsOfColour(lower.m.console.Pixels, 11);
  const std::set<Point> capital_a = PixelsOfColour(upper.m.console.Pixels, 11);
  EXPECT_EQ(a.size(), 28U);
  EXPECT_EQ(capital_a.size(), 39U);
  EXPECT_NE(a, capital_a);
}

// A character without a glyph stops the lettering there and reports itself on text row 1;
// what came before it stays lettered, nothing after it is.
TEST(PlotText, UndefinedCharacterStopsTheLetteringWithAMessage) {
  // The field lettered is the part of text before the undefined character; a second machine
  // letters just that part and serves as the reference picture.
  struct Case {
    std::string_view text;
    std::string_view lettered;
    char undefined;
    std::string_view size;
  };
  const Case cases[] = {
      {"Ab(c", "Ab", '(', "4"},
      {"Ab(c", "Ab", '(', "8"},
      {"#", "", '#', "4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " at size " + std::string(c.size));
    TestMachine t;
    TestMachine reference;
    PlotText(t.m, 200, 200, c.text, c.size, 11, 0);
    PlotText(reference.m, 200, 200, c.lettered, c.size, 11, 0);

    // Below the message row the picture is that of the characters before the stop.
    EXPECT_EQ(PixelsOfColour(t.m.console.Pixels, 11, 16),
              PixelsOfColour(reference.m.console.Pixels, 11, 16));
    EXPECT_EQ(t.m.console.Pixels.Get(200, 200), 0);
    // A cell is 8 pixels wide at size 4 and 16 at size 8. The pen stops after the last lettered
    // character: "Ab" ends at 216 or 232, and "#" leaves it at 200.
    const int units = c.size == "8" ? 2 : 1;
    EXPECT_EQ(t.m.pen.x, 200 + 8 * units * static_cast<int>(c.lettered.size()));
    EXPECT_EQ(t.m.pen.y, 200);

    const PixelStore& screen = t.m.console.Pixels;
    // The message fills columns 1 to 27: 8 characters, the undefined one in colour 12 at column 9,
    // then 18 more from column 10. Column 28 must stay blank.
    EXPECT_TRUE(testing::RowShows(screen, 1, 1, "Zeichen ", 14));
    EXPECT_TRUE(testing::CellShows(screen, 1, 9, static_cast<std::uint8_t>(c.undefined), 12));
    EXPECT_TRUE(testing::RowShows(screen, 1, 10, " nicht definiert  ", 14));
    EXPECT_TRUE(testing::CellBlank(screen, 1, 28));
    // The cursor waits at the start of the next row, and colour 14 stays set as the foreground.
    EXPECT_EQ(t.m.console.CursorRow, 2);
    EXPECT_EQ(t.m.console.CursorColumn, 1);
    EXPECT_EQ(t.m.console.ForegroundColour, 14);
    EXPECT_EQ(t.host.bells(), 1);
  }
}

}  // namespace
}  // namespace augensumme
