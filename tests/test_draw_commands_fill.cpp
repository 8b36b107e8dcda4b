// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "services/console_screen.h"
#include "services/draw_commands/execute.h"
#include "services/pen.h"
#include "support/test_machine.h"

namespace augensumme {
namespace {

using testing::CountColour;
using testing::TestMachine;

constexpr int kAllPixels = kScreenWidth * kScreenHeight;

// A box in colour 3 with its corners at (100, 100) and (110, 110).
void DrawBox(Machine& m) {
  ExecuteDrawCommands(m, "BM100,100C3R10D10L10U10");
}

TEST(DrawCommandsFill, FillsTheInsideOfAClosedBox) {
  TestMachine t;
  DrawBox(t.m);
  ExecuteDrawCommands(t.m, "BM105,105P4,3");
  EXPECT_EQ(CountColour(t.m.console.Pixels, 4), 81);
  EXPECT_EQ(CountColour(t.m.console.Pixels, 3), 40);
  EXPECT_EQ(t.m.console.Pixels.Get(101, 101), 4);
  EXPECT_EQ(t.m.console.Pixels.Get(109, 109), 4);
  EXPECT_EQ(t.m.console.Pixels.Get(99, 105), 0);
  EXPECT_EQ(t.m.pen.colour, 4);
}

TEST(DrawCommandsFill, FillsTheWholeScreenAroundTheBoxWithoutOverflowing) {
  TestMachine t;
  DrawBox(t.m);
  ExecuteDrawCommands(t.m, "BM0,0P14,3");
  EXPECT_EQ(CountColour(t.m.console.Pixels, 14), kAllPixels - 40 - 81);
  EXPECT_EQ(CountColour(t.m.console.Pixels, 0), 81);
}

TEST(DrawCommandsFill, CrossesPixelsOfOtherColoursAndOfTheFillColour) {
  TestMachine t;
  // Walls of colour 5 across the screen and a closed box already in the fill colour 4: only
  // colour 3 bounds the fill, so the inside of the box is filled as well.
  ExecuteDrawCommands(t.m, "BM200,0C5D479BM0,300R639C4BM10,10R0BM400,400R10D10L10U10");
  ExecuteDrawCommands(t.m, "BM50,50P4,3");
  EXPECT_EQ(CountColour(t.m.console.Pixels, 4), kAllPixels);
}

TEST(DrawCommandsFill, FillInTheBorderColourStopsAtItsOwnPixels) {
  TestMachine t;
  DrawBox(t.m);
  ExecuteDrawCommands(t.m, "BM105,105P3,3");
  EXPECT_EQ(CountColour(t.m.console.Pixels, 3), 121);
}

TEST(DrawCommandsFill, FillsNothingWhenThePenPixelHasTheBorderColour) {
  TestMachine t;
  DrawBox(t.m);
  ExecuteDrawCommands(t.m, "BM100,105P4,3");
  EXPECT_EQ(CountColour(t.m.console.Pixels, 4), 0);
  EXPECT_EQ(t.m.pen.colour, 4);
}

TEST(DrawCommandsFill, ReducesBothColourNumbers) {
  TestMachine t;
  DrawBox(t.m);
  // 259 is 3 after the reduction; 20 is 15.
  ExecuteDrawCommands(t.m, "BM105,105P20,259");
  EXPECT_EQ(CountColour(t.m.console.Pixels, 15), 81);
}

TEST(DrawCommandsFill, OffScreenPenOnlyChangesTheColour) {
  TestMachine t;
  PlotPoint(t.m, 700, 100, 1);
  ExecuteDrawCommands(t.m, "P6,3");
  EXPECT_EQ(CountColour(t.m.console.Pixels, 0), kAllPixels);
  EXPECT_EQ(t.m.pen.colour, 6);
  EXPECT_EQ(t.m.pen.x, 700);
}

TEST(DrawCommandsFill, KeepsThePrefixesForTheNextMovement) {
  TestMachine t;
  ExecuteDrawCommands(t.m, "BM5,5BP2,3R4");
  EXPECT_EQ(CountColour(t.m.console.Pixels, 2), kAllPixels);
  EXPECT_EQ(t.m.pen.x, 9);
}

}  // namespace
}  // namespace augensumme
