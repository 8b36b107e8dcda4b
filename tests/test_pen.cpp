// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "host/program_end.h"
#include "services/console_screen.h"
#include "services/console_text.h"
#include "services/fatal_error.h"
#include "services/pen.h"
#include "support/test_machine.h"

namespace augensumme {
namespace {

using testing::Point;
using testing::Row;
using testing::SetPixels;
using testing::TestMachine;

TEST(PlotPoint, SetsThePixelMovesThePenAndTakesItsColour) {
  TestMachine t;
  PlotPoint(t.m, 12, 34, 5);
  EXPECT_EQ(SetPixels(t.m.console.Pixels), (std::set<Point>{{12, 34}}));
  EXPECT_EQ(t.m.console.Pixels.Get(12, 34), 5);
  EXPECT_EQ(t.m.pen.x, 12);
  EXPECT_EQ(t.m.pen.y, 34);
  EXPECT_EQ(t.m.pen.colour, 5);
}

TEST(PlotPoint, OffTheScreenOnlyMovesThePenAndSetsTheColour) {
  TestMachine t;
  t.m.pen.x_fraction = 3;
  PlotPoint(t.m, 700, 100, 5);
  EXPECT_TRUE(SetPixels(t.m.console.Pixels).empty());
  EXPECT_EQ(t.m.pen.x, 700);
  EXPECT_EQ(t.m.pen.y, 100);
  EXPECT_EQ(t.m.pen.x_fraction, 128);
  EXPECT_EQ(t.m.pen.colour, 5);
}

TEST(PlotPoint, ReducesTheColourModulo256AndTo15) {
  const std::vector<std::pair<std::int16_t, int>> cases = {{0, 0},   {15, 15}, {16, 15}, {20, 15},
                                                           {256, 0}, {261, 5}, {-1, 15}, {-256, 0}};
  for (auto [colour, expected] : cases) {
    TestMachine t;
    PlotPoint(t.m, 1, 1, colour);
    EXPECT_EQ(t.m.pen.colour, expected) << colour;
  }
}

TEST(PenServices, RaiseError5WithoutTheGraphicsMode) {
  TestMachine point(TestMachine::ReportElsewhereOptions(), false);
  EXPECT_EQ(testing::ExpectProgramEnd([&] { PlotPoint(point.m, 1, 1, 1); }).error_code,
            kErrorIllegalCall);
  TestMachine line(TestMachine::ReportElsewhereOptions(), false);
  EXPECT_EQ(testing::ExpectProgramEnd([&] { DrawLine(line.m, 1, 1, 5, 5); }).error_code,
            kErrorIllegalCall);
}

TEST(DrawLine, DrawsTheAxisInTheForegroundColourAndLeavesThePenAtTheEnd) {
  TestMachine t;
  SetTextColour(t.m, 7);
  DrawLine(t.m, 70, 340, 620, 340);
  EXPECT_EQ(SetPixels(t.m.console.Pixels), Row(340, 70, 620));
  EXPECT_EQ(testing::CountColour(t.m.console.Pixels, 7), 551);
  EXPECT_EQ(t.m.pen.x, 620);
  EXPECT_EQ(t.m.pen.y, 340);
  EXPECT_EQ(t.m.pen.colour, 7);
}

std::set<Point> LinePixels(int x1, int y1, int x2, int y2) {
  TestMachine t;
  DrawLine(t.m, static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
           static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2));
  return SetPixels(t.m.console.Pixels);
}

TEST(DrawLine, RoundsTheMinorCoordinateUpAQuarterPastAPixel) {
  const std::set<Point> short_step{{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}};
  EXPECT_EQ(LinePixels(0, 0, 4, 1), short_step);
  EXPECT_EQ(LinePixels(4, 1, 0, 0), short_step);
  const std::set<Point> long_step{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1},
                                  {5, 1}, {6, 1}, {7, 1}, {8, 1}};
  EXPECT_EQ(LinePixels(0, 0, 8, 1), long_step);
  EXPECT_EQ(LinePixels(8, 1, 0, 0), long_step);
}

// The pixels of a line on the screen by the closed form: traced from the end with the
// smaller x, the minor coordinate of pixel i is floor((4 i m + 3 n) / (4 n)), with n the
// major and m the minor difference.
std::set<Point> ClosedFormLine(int x1, int y1, int x2, int y2) {
  if (x2 < x1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int dx = x2 - x1;
  const int m = std::abs(y2 - y1);
  const int s = y2 < y1 ? -1 : 1;
  std::set<Point> points;
  if (m < dx) {
    for (int i = 0; i <= dx; ++i) {
      points.emplace(x1 + i, y1 + s * ((4 * i * m + 3 * dx) / (4 * dx)));
    }
  } else {
    for (int i = 0; i <= m; ++i) {
      points.emplace(x1 + (m == 0 ? 0 : (4 * i * dx + 3 * m) / (4 * m)), y1 + s * i);
    }
  }
  return points;
}

TEST(DrawLine, SetsThePixelsOfTheClosedFormWhicheverEndComesFirst) {
  const std::vector<std::vector<int>> lines = {
      {10, 10, 10, 10}, {10, 10, 30, 10}, {10, 30, 10, 10}, {10, 10, 20, 20}, {20, 10, 10, 20},
      {10, 10, 27, 13}, {10, 10, 13, 27}, {10, 40, 37, 21}, {5, 5, 6, 100},   {100, 50, 3, 47},
      {0, 0, 639, 479}, {639, 0, 0, 479}, {50, 60, 57, 53}, {7, 9, 8, 11},    {300, 200, 311, 195}};
  for (const auto& l : lines) {
    const std::set<Point> expected = ClosedFormLine(l[0], l[1], l[2], l[3]);
    EXPECT_EQ(LinePixels(l[0], l[1], l[2], l[3]), expected)
        << l[0] << "," << l[1] << " to " << l[2] << "," << l[3];
    EXPECT_EQ(LinePixels(l[2], l[3], l[0], l[1]), expected)
        << l[2] << "," << l[3] << " to " << l[0] << "," << l[1];
  }
}

TEST(DrawSegment, CutsAStrokeAtTheRightEdge) {
  TestMachine t;
  t.m.pen.colour = 5;
  DrawSegment(t.m, 634, 100, 704, 100);
  EXPECT_EQ(SetPixels(t.m.console.Pixels), Row(100, 634, 639));
  EXPECT_EQ(t.m.pen.x, 320);  // the pen does not move
}

TEST(DrawSegment, KeepsTheOnScreenPixelsOfStraightAndDiagonalLinesAcrossEdges) {
  EXPECT_EQ(LinePixels(-5, -5, 10, 10), ClosedFormLine(0, 0, 10, 10));
  EXPECT_EQ(LinePixels(630, 470, 650, 490), ClosedFormLine(630, 470, 639, 479));
  EXPECT_EQ(LinePixels(700, 20, 630, 90), ClosedFormLine(639, 81, 630, 90));
  EXPECT_EQ(LinePixels(50, -30, 50, 500), ClosedFormLine(50, 0, 50, 479));
  EXPECT_EQ(LinePixels(-1000, 7, 20000, 7), ClosedFormLine(0, 7, 639, 7));
}

TEST(DrawSegment, DrawsNothingForALineBesideTheScreen) {
  EXPECT_TRUE(LinePixels(-10, 5, -1, 400).empty());
  EXPECT_TRUE(LinePixels(-10, -10, 700, -1).empty());
  // Crosses neither edge's inside: moved onto the top edge it lies right of the screen.
  EXPECT_TRUE(LinePixels(600, -100, 900, 100).empty());
}

TEST(DrawSegment, RoundsTheCrossingToTheNearestPixel) {
  // (-10, 0) to (10, 5) meets x = 0 at y = 2.5, which rounds up: D 20, d 10, q 0, rem 5,
  // v = 2 * 5 * 10 / 20 = 5, r = (5 + 1) div 2 = 3.
  EXPECT_EQ(LinePixels(-10, 0, 10, 5), ClosedFormLine(0, 3, 10, 5));
  // (-10, 5) to (10, 0) meets it at 2.5 as well, which rounds down: rem -5, v -5,
  // r = floor(-5 / 2) = -3.
  EXPECT_EQ(LinePixels(-10, 5, 10, 0), ClosedFormLine(0, 2, 10, 0));
  // (-3, 10) to (9, 20): the exact crossing is 12.5; D 12, d 3, q 0, rem 10, v = 60 / 12 = 5,
  // r = 3, so y = 13.
  EXPECT_EQ(LinePixels(-3, 10, 9, 20), ClosedFormLine(0, 13, 9, 20));
}

TEST(DrawSegment, RaisesOverflowOnlyForACrossingWithTooLongADividend) {
  // Ends 8100 apart, crossing 10 rows: 2 * 10 * 8000 has 18 bits, D 13 bits.
  EXPECT_EQ(LinePixels(-8000, 240, 100, 250), Row(250, 0, 100));
  // Ends 30100 apart: 2 * 15000 * 30000 has 30 bits, 15 more than D.
  TestMachine t(TestMachine::ReportElsewhereOptions());
  const ProgramEnd end = testing::ExpectProgramEnd([&] { DrawLine(t.m, -30000, 0, 100, 15000); });
  EXPECT_EQ(end.reason, ProgramEnd::Reason::kFatalError);
  EXPECT_EQ(end.error_code, kErrorOverflow);
}

}  // namespace
}  // namespace augensumme
