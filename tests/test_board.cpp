// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <set>

#include "game/board.h"
#include "game/game_flow.h"
#include "game/throw_display.h"
#include "services/console_text.h"
#include "support/test_machine.h"

namespace augensumme {
namespace {

using testing::Point;
using testing::TestMachine;

int CountIn(const PixelStore& s, std::uint8_t colour, int x0, int x1, int y0, int y1) {
  int n = 0;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) n += s.Get(x, y) == colour ? 1 : 0;
  }
  return n;
}

std::set<Point> PixelsOf(const PixelStore& s, std::uint8_t colour, int x0, int x1, int y0, int y1) {
  std::set<Point> points;
  for (int y = std::max(y0, 0); y <= std::min(y1, kScreenHeight - 1); ++y) {
    for (int x = std::max(x0, 0); x <= std::min(x1, kScreenWidth - 1); ++x) {
      if (s.Get(x, y) == colour) points.emplace(x, y);
    }
  }
  return points;
}

// The 11 x 11 disc of a marker whose reference point is (x, y), as far as it is on the screen.
std::set<Point> MarkerAt(int x, int y) {
  static const int kHalfWidths[11][2] = {{0, 4},  {-1, 5}, {-2, 6}, {-3, 7}, {-3, 7}, {-3, 7},
                                         {-3, 7}, {-3, 7}, {-2, 6}, {-1, 5}, {0, 4}};
  std::set<Point> points;
  for (int row = 0; row <= 10; ++row) {
    for (int dx = kHalfWidths[row][0]; dx <= kHalfWidths[row][1]; ++dx) {
      const int px = x + dx;
      const int py = y - row;
      if (px >= 0 && px < kScreenWidth && py >= 0 && py < kScreenHeight) points.emplace(px, py);
    }
  }
  return points;
}

// Light red pixels above the axis, without the sum's value field.
std::set<Point> MarkerPixels(const PixelStore& s) {
  std::set<Point> points = PixelsOf(s, 12, 0, 639, 0, 339);
  std::erase_if(points, [](Point p) {
    return p.first >= 180 && p.first <= 250 && p.second >= 88 && p.second <= 122;
  });
  return points;
}

SumTally TallyWith(int sum, float count) {
  SumTally t;
  t[sum] = count;
  return t;
}

// A game whose last throw is the one given.
GameState Game(int die1, int die2, int sum, const SumTally& counts, int throw_count,
               std::string mode_key) {
  GameState g;
  g.Die1 = static_cast<std::int16_t>(die1);
  g.Die2 = static_cast<std::int16_t>(die2);
  g.DiceSum = static_cast<std::int16_t>(sum);
  g.SumCounts = counts;
  g.ThrowCount = static_cast<std::int16_t>(throw_count);
  g.ModeKey = std::move(mode_key);
  return g;
}

// A board as the menu leaves it: the text colour 7.
struct Board : TestMachine {
  explicit Board(Mode mode = Mode::kWithoutPauses) {
    SetTextColour(m, 7);
    DrawBoard(m, mode);
  }
  const PixelStore& screen() const { return m.console.Pixels; }
};

TEST(DrawBoard, AxisAndColumnLinesAreLightGrey) {
  Board b;
  for (int x = 60; x <= 630; ++x) {
    EXPECT_EQ(b.screen().Get(x, 340) == 7, x >= 70 && x <= 620) << x;
  }
  for (int j = 0; j <= 11; ++j) {
    const int x = 70 + 50 * j;
    EXPECT_EQ(CountIn(b.screen(), 7, x, x, 130, 340), 211) << x;
    EXPECT_NE(b.screen().Get(x, 129), 7) << x;
    EXPECT_EQ(CountIn(b.screen(), 7, x + 1, x + 49 - (j == 11 ? 49 : 0), 130, 339), 0) << x;
  }
}

TEST(DrawBoard, SumLabelsCarryTheLeadingBlank) {
  Board b;
  // " 2" from x = 90: the blank's cell is empty, the "2" (32 pixels at size 4) lies in the
  // glyph area of the second character, x 91 ... 97.
  EXPECT_EQ(CountIn(b.screen(), 12, 80, 90, 340, 360), 0);
  EXPECT_EQ(CountIn(b.screen(), 12, 91, 97, 347, 360), 32);
  // " 12" from x = 590: "1" (30) and "2" (32) in the second and third cells.
  EXPECT_EQ(CountIn(b.screen(), 12, 591, 597, 347, 360), 30);
  EXPECT_EQ(CountIn(b.screen(), 12, 599, 605, 347, 360), 32);
}

TEST(DrawBoard, LinesStayLightGreyAfterARestart) {
  HeadlessHost::Options options;
  options.keys = testing::Keys("3\x1bj2");
  HeadlessHost host(options);
  Session s(host);
  testing::ExpectProgramEnd([&] { RunProgram(s); });
  EXPECT_EQ(CountIn(s.machine.console.Pixels, 7, 70, 620, 340, 340), 551);
  EXPECT_EQ(CountIn(s.machine.console.Pixels, 7, 620, 620, 130, 340), 211);
}

TEST(ShowThrow, MarkerPositionsFollowTheCount) {
  struct Case {
    int sum;
    float count;
    int x, y;
  };
  const Case cases[] =
      {
          {7, 1, 328, 335},  {7, 4, 328, 320},  {2, 1, 78, 335},   {2, 2, 93, 335},
          {2, 3, 108, 335},  {12, 1, 578, 335}, {12, 2, 593, 335}, {12, 3, 608, 335},
          {7, 43, 328, 125},  // the row above the tops of the column lines
          {5, 69, 258, 5},    // the last marker with a pixel on the screen
      };
  for (const Case& c : cases) {
    TestMachine t;
    ShowThrow(t.m, Game(1, 1, c.sum, TallyWith(c.sum, c.count), 1, "3"));
    EXPECT_EQ(MarkerPixels(t.m.console.Pixels), MarkerAt(c.x, c.y))
        << "sum " << c.sum << " count " << c.count;
    EXPECT_EQ(testing::CountColour(t.m.console.Pixels, 5), 0) << "the colour-5 point is covered";
  }
}

TEST(ShowThrow, MarkersFarAboveTheScreenDrawNothing) {
  for (float count : {70.0F, 6621.0F, 6622.0F, 6700.0F, 40000.0F, 16777216.0F}) {
    TestMachine t;
    ShowThrow(t.m, Game(6, 6, 12, TallyWith(12, count), 1, "3"));
    EXPECT_TRUE(MarkerPixels(t.m.console.Pixels).empty()) << count;
  }
}

TEST(ShowThrow, ValuesAreLetteredAfterTheirLeadingBlank) {
  TestMachine t;
  ShowThrow(t.m, Game(5, 6, 11, TallyWith(11, 1), 1, "3"));
  const PixelStore& s = t.m.console.Pixels;
  // " 5": the digit's 66 pixels within x 187 ... 199, y 36 ... 54.
  EXPECT_EQ(CountIn(s, 11, 187, 199, 36, 54), 66);
  EXPECT_EQ(CountIn(s, 11, 150, 250, 30, 62), 66);
  // " 11" in light red: two "1"s of 59 pixels at size 8, from x 187 on.
  EXPECT_EQ(CountIn(s, 12, 187, 240, 90, 122), 2 * 59);
  EXPECT_EQ(CountIn(s, 12, 150, 186, 90, 122), 0);
}

TEST(ShowThrow, CountsAndThrowCounterAreRelettered) {
  TestMachine t;
  SumTally counts;
  counts[7] = 10;
  // The board's first throw letters every label; each later one the thrown sum's.
  ShowThrow(t.m, Game(3, 4, 7, counts, 1, "3"));
  ShowThrow(t.m, Game(3, 4, 7, counts, 10, "3"));
  counts[7] = 1;
  ShowThrow(t.m, Game(3, 4, 7, counts, 9, "3"));
  const PixelStore& s = t.m.console.Pixels;
  for (int sum = 2; sum <= 12; ++sum) {
    // The digit after the blank: " 0" (42 pixels) or, for 7, " 1" (30).
    const int x = 50 * sum - 2;
    EXPECT_EQ(CountIn(s, 7, x - 7, x - 1, 367, 380), sum == 7 ? 30 : 42) << sum;
  }
  // " 10" was written at 7 first: its "0" is gone.
  EXPECT_EQ(CountIn(s, 7, 7 * 50 + 1, 7 * 50 + 7, 367, 380), 0);
  // The counter " 9" (35 pixels), its earlier " 10" cleared.
  EXPECT_EQ(CountIn(s, 7, 121, 127, 397, 410), 35);
  EXPECT_EQ(CountIn(s, 7, 128, 160, 396, 410), 0);
}

TEST(ShowThrow, WaitingModesPutUpTheSignAndRingModeThreeNeither) {
  for (const char* mode : {"2", "3"}) {
    TestMachine t;
    ShowKeyPrompt(t.m);
    const int bells_before = t.host.bells();
    ShowThrow(t.m, Game(1, 2, 3, TallyWith(3, 1), 1, mode));
    const PixelStore& s = t.m.console.Pixels;
    const bool waiting = std::string_view(mode) == "2";
    EXPECT_EQ(t.host.bells() - bells_before, waiting ? 1 : 0) << mode;
    // The sign, lettered at scale 4: a frame x 603 ... 615, y 406 ... 424.
    const auto sign = PixelsOf(s, 12, 590, 639, 395, 440);
    EXPECT_EQ(sign.empty(), !waiting) << mode;
    if (waiting) {
      EXPECT_EQ(*sign.begin(), Point(603, 406));
      EXPECT_EQ(*sign.rbegin(), Point(615, 424));
      EXPECT_EQ(CountIn(s, 12, 603, 615, 406, 406), 13);
      EXPECT_EQ(CountIn(s, 12, 603, 603, 406, 424), 19);
    }
  }
}

}  // namespace
}  // namespace augensumme
