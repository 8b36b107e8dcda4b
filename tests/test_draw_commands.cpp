// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/program_end.h"
#include "services/console_screen.h"
#include "services/console_text.h"
#include "services/draw_commands/execute.h"
#include "services/fatal_error.h"
#include "services/pen.h"
#include "support/test_machine.h"

namespace augensumme {
namespace {

using testing::Block;
using testing::PaintEverything;
using testing::Point;
using testing::SetPixels;
using testing::TestMachine;

// What one run leaves behind: the pixels that are set, and the pen's final position. The pen is
// kept separately because blind moves, N and strokes leaving the screen end at points the pixels
// don't show.
struct Drawn {
  std::set<Point> pixels;
  Point pen;
};

// Runs `commands` with the pen placed at (x, y) without drawing there.
Drawn RunFrom(int x, int y, std::string_view commands) {
  // A new machine for each run keeps the scale, turn and colour of one string from reaching the
  // next case.
  TestMachine t;
  t.m.pen.x = static_cast<std::int16_t>(x);
  t.m.pen.y = static_cast<std::int16_t>(y);
  ExecuteDrawCommands(t.m, commands);
  return {SetPixels(t.m.console.Pixels), {t.m.pen.x, t.m.pen.y}};
}

// Takes `a` by value, so the insertion changes a copy and a pixel shared by both strokes counts
// once.
std::set<Point> Join(std::set<Point> a, const std::set<Point>& b) {
  a.insert(b.begin(), b.end());
  return a;
}

// Runs `commands` on a machine of its own, expects them to end the program and returns the error
// code of that end.
std::uint16_t ErrorOf(std::string_view commands) {
  TestMachine t(TestMachine::ReportElsewhereOptions());
  return testing::ExpectProgramEnd([&] { ExecuteDrawCommands(t.m, commands); }).error_code;
}

// A stroke of length 0 still sets the pixel under the pen, so R0 shows both the starting position
// and the starting colour.
TEST(ExecuteDrawCommands, RightAfterTheModeSwitchR0SetsTheCentreInWhite) {
  TestMachine t;
  ExecuteDrawCommands(t.m, "R0");
  EXPECT_EQ(SetPixels(t.m.console.Pixels), (std::set<Point>{{320, 240}}));
  EXPECT_EQ(t.m.console.Pixels.Get(320, 240), 15);
}

TEST(ExecuteDrawCommands, EmptyStringDrawsNothing) {
  const Drawn d = RunFrom(10, 10, "");
  EXPECT_TRUE(d.pixels.empty());
  EXPECT_EQ(d.pen, Point(10, 10));
}

// One string run from (10, 10), with the pixels and pen it must leave.
struct MovementCase {
  std::string_view commands;
  std::set<Point> pixels;
  Point pen;
};

// Lengths are multiplied by the scale and divided by 4, dropping the fraction: S8R4 gives 8 * 4 /
// 4 = 8, S2R1 gives 2 / 4 = 0 and sets only the start pixel. A bare D moves 1, but "U;" moves 0.
// Blanks inside a number are skipped, so "U1 2" goes up 12, to y -2. B and N wait through a colour
// command and are used up by the next movement: in NBR4D1 only R4 is blind and returns, and D1
// draws.
TEST(ExecuteDrawCommands, MovesAndDrawsAsTheCommandsSay) {
  const std::vector<MovementCase> cases = {
      {"R4", Block(10, 10, 14, 10), {14, 10}},
      {"S8R4", Block(10, 10, 18, 10), {18, 10}},
      {"S2R1", {{10, 10}}, {10, 10}},
      {"S2U3", {{10, 9}, {10, 10}}, {10, 9}},
      {"S2D3", {{10, 10}, {10, 11}}, {10, 11}},
      {"S2U-3", {{10, 10}, {10, 11}}, {10, 11}},  // -6 / 4 truncates to -1
      {"S3L5", Block(7, 10, 10, 10), {7, 10}},    // 15 / 4 = 3
      {"U-5", Block(10, 10, 10, 15), {10, 15}},
      {"U1 2", Block(10, 0, 10, 10), {10, -2}},
      {"D", {{10, 10}, {10, 11}}, {10, 11}},
      {"E2", {{10, 10}, {11, 9}, {12, 8}}, {12, 8}},
      {"F2", {{10, 10}, {11, 11}, {12, 12}}, {12, 12}},
      {"G2", {{10, 10}, {9, 11}, {8, 12}}, {8, 12}},
      {"H2", {{10, 10}, {9, 9}, {8, 8}}, {8, 8}},
      {"R2 NU3", Join(Block(10, 10, 12, 10), Block(12, 7, 12, 10)), {12, 10}},
      {"U;R4", Block(10, 10, 14, 10), {14, 10}},
      {"U--2", Block(10, 8, 10, 10), {10, 8}},
      {"U+-2", Block(10, 10, 10, 12), {10, 12}},
      {"U00002", Block(10, 8, 10, 10), {10, 8}},  // a fifth digit at the very end
      {"BNR5", {}, {10, 10}},
      {"BC12R4", {}, {14, 10}},
      {"NBR4D1", {{10, 10}, {10, 11}}, {10, 11}},
      {"BR3 R0", {{13, 10}}, {13, 10}},
      {"B", {}, {10, 10}},
  };
  for (const MovementCase& c : cases) {
    const Drawn d = RunFrom(10, 10, c.commands);
    EXPECT_EQ(d.pixels, c.pixels) << c.commands;
    EXPECT_EQ(d.pen, c.pen) << c.commands;
  }
}

// The sign of x alone decides: BM6,-3 goes to (6, -3) itself, while BM+6,3 adds both numbers. Even
// -0 counts as signed, and a missing x is an absolute 0. The scale applies to relative moves only:
// S8BM-6,+3 adds (-12, 6), S2BM-3,1 adds -6 / 4 = -1 and 2 / 4 = 0.
TEST(ExecuteDrawCommands, MoveIsRelativeOnlyWhenItsXHasASign) {
  const std::vector<std::pair<std::string_view, Point>> cases = {
      {"BM-6,+3", {94, 103}}, {"S8BM-6,+3", {88, 106}}, {"BM+6,3", {106, 103}},
      {"BM6,-3", {6, -3}},    {"S8BM6,3", {6, 3}},      {"BM--6,3", {106, 103}},
      {"BM,5", {0, 5}},       {"BM-0,-5", {100, 95}},   {"S2BM-3,1", {99, 100}},
  };
  for (const auto& [commands, pen] : cases) {
    EXPECT_EQ(RunFrom(100, 100, commands).pen, pen) << commands;
  }
}

TEST(ExecuteDrawCommands, MoveDrawsFromThePenToTheNewPoint) {
  TestMachine t;
  t.m.pen.x = 100;
  t.m.pen.y = 100;
  ExecuteDrawCommands(t.m, "M-6,+3");
  // A second machine draws the same stroke with DrawLine, so the expected pixels need not be
  // listed.
  TestMachine line;
  DrawLine(line.m, 100, 100, 94, 103);
  EXPECT_EQ(SetPixels(t.m.console.Pixels), SetPixels(line.m.console.Pixels));
}

TEST(ExecuteDrawCommands, OffScreenAbsoluteMoveIsNoError) {
  const Drawn d = RunFrom(100, 100, "M6,-3");
  EXPECT_EQ(d.pen, Point(6, -3));
  // The line's part on the screen, as DrawLine cuts it.
  TestMachine line;
  DrawLine(line.m, 100, 100, 6, -3);
  EXPECT_EQ(d.pixels, SetPixels(line.m.console.Pixels));
  // Without this check, two empty screens would also pass as equal.
  EXPECT_TRUE(d.pixels.contains({100, 100}));
}

// The three strings take the pen from x 10 to 11, 12 and 13. An N kept from the second string
// would bring the pen back to 12 after the third.
TEST(ExecuteDrawCommands, PrefixesNeverOutliveAString) {
  TestMachine t;
  t.m.pen.x = 10;
  t.m.pen.y = 10;
  ExecuteDrawCommands(t.m, "R1B");
  ExecuteDrawCommands(t.m, "R1N");
  ExecuteDrawCommands(t.m, "R1");
  EXPECT_EQ(SetPixels(t.m.console.Pixels), Block(10, 10, 13, 10));
  EXPECT_EQ(t.m.pen.x, 13);
}

// The number is first taken modulo 256, then limited to 15: 256 becomes 0, 261 becomes 5, and -1
// becomes 255 and so 15.
TEST(ExecuteDrawCommands, ColourIsReducedModulo256AndTo15) {
  const std::vector<std::pair<std::string_view, int>> cases = {
      {"C20", 15}, {"C256", 0}, {"C-1", 15}, {"C 11", 11}, {"C;", 0}, {"C261", 5}, {"c3", 3}};
  for (const auto& [commands, colour] : cases) {
    TestMachine t;
    // On a blank screen a pixel drawn in colour 0 could not be told from one left untouched.
    PaintEverything(t.m, 9);
    ExecuteDrawCommands(t.m, std::string(commands) + "R0");
    EXPECT_EQ(t.m.pen.colour, colour) << commands;
    EXPECT_EQ(t.m.console.Pixels.Get(320, 240), colour) << commands;
  }
}

TEST(ExecuteDrawCommands, RaisesError5ForBadStrings) {
  // Several entries sit just beside a valid string: "C" fails where "C;" means 0, and S and C need
  // a number where a movement does without. TA361 is one past the accepted TA360. A fifth digit is
  // refused once anything follows it, as in U12345R.
  const std::vector<std::string_view> bad = {
      "S0", "S256", "S",   "C",   "A4",  "A-1",  "TA361",  "TA-361",  "T45",
      "T",  "TA",   "M5",  "M",   "M5,", "M5;3", "U4,R4",  "U12345R", "U00001 R",
      "Q",  ";",    ",",   "5",   "X",   "XA$;", "U=A;",   "U-",      "U+",
      "P",  "P1",   "P1,", "SR4", "CR4", "\x81", "R1\xff", "S-4",     "A 1 2"};
  for (std::string_view commands : bad) {
    EXPECT_EQ(ErrorOf(commands), kErrorIllegalCall) << commands;
  }
}

TEST(ExecuteDrawCommands, AcceptsAFifthDigitAtTheVeryEnd) {
  // 100 - 12345 = -12245 still fits the pen's 16 bits, so the pen gets there although most of the
  // stroke is off the screen.
  EXPECT_EQ(RunFrom(100, 100, "U12345").pen, Point(100, 100 - 12345));
  EXPECT_EQ(RunFrom(100, 100, "BU1234R4").pen, Point(104, 100 - 1234));
  // 99999 wraps at 16 bits to -31073.
  EXPECT_EQ(RunFrom(100, 100, "BU99999").pen, Point(100, 100 + 31073));
}

// Commands are carried out as they are read, not checked beforehand: C4, R4 and D2 have taken
// effect when S0 raises the error, and R9 is not reached. The pen stays at (14, 12), where D2
// ended.
TEST(ExecuteDrawCommands, LeavesWhatWasDrawnBeforeAnError) {
  TestMachine t(TestMachine::ReportElsewhereOptions());
  t.m.pen.x = 10;
  t.m.pen.y = 10;
  const ProgramEnd end = testing::ExpectProgramEnd([&] { ExecuteDrawCommands(t.m, "C4R4D2S0R9"); });
  EXPECT_EQ(end.reason, ProgramEnd::Reason::kFatalError);
  EXPECT_EQ(end.error_code, kErrorIllegalCall);
  EXPECT_EQ(SetPixels(t.m.console.Pixels), Join(Block(10, 10, 14, 10), Block(14, 10, 14, 12)));
  EXPECT_EQ(t.m.pen.x, 14);
  EXPECT_EQ(t.m.pen.y, 12);
}

// The string is empty, so the error comes from the missing mode and not from a command. In
// graphics mode the same string does nothing.
TEST(ExecuteDrawCommands, RaisesError5WithoutTheGraphicsMode) {
  TestMachine t(TestMachine::ReportElsewhereOptions(), false);
  EXPECT_EQ(testing::ExpectProgramEnd([&] { ExecuteDrawCommands(t.m, ""); }).error_code,
            kErrorIllegalCall);
}

TEST(ExecuteDrawCommands, RaisesOverflowForAStrokeTooLongToCut) {
  TestMachine t(TestMachine::ReportElsewhereOptions());
  // This short stroke gives the last check something to find: the failing stroke must neither
  // erase it nor add a pixel.
  PlotPoint(t.m, 10, 10, 15);
  ExecuteDrawCommands(t.m, "R4");
  // Cutting (100, -9999) to (27100, 20000) at the top edge: D 29999 has 15 bits,
  // 2 * rem * d = 2 * 27000 * 9999 has 30.
  PlotPoint(t.m, 27100, 20000, 15);
  const ProgramEnd end = testing::ExpectProgramEnd([&] { ExecuteDrawCommands(t.m, "M100,-9999"); });
  EXPECT_EQ(end.error_code, kErrorOverflow);
  EXPECT_EQ(SetPixels(t.m.console.Pixels), Block(10, 10, 14, 10));
}

// Each string is compared with its upper-case form without blanks, so letter case and blanks or
// tabs, even around a comma or before a number, must not change the pixels or the pen.
TEST(ExecuteDrawCommands, AcceptsLowerCaseAndBlanks) {
  struct Case {
    std::string_view written, canonical;
  };
  const Case cases[] = {
      {"bh3rnu3eu2hl unlnu3eu2hl3nd12gd11br7", "BH3RNU3EU2HLUNLNU3EU2HL3ND12GD11BR7"},
      {"BLBU4U7HL4GD7FNU8R2 NU3RNUD2R2HNU9BF2", "BLBU4U7HL4GD7FNU8R2NU3RNUD2R2HNU9BF2"},
      {"blbu4u3bu5l6d4rnu3r4d5l4ulbr7bd4", "BLBU4U3BU5L6D4RNU3R4D5L4ULBR7BD4"},
      {"\tS8 c 12 BM-6 , +3 d6", "S8C12BM-6,+3D6"},
  };
  for (const Case& c : cases) {
    const Drawn written = RunFrom(100, 100, c.written);
    const Drawn canonical = RunFrom(100, 100, c.canonical);
    EXPECT_EQ(written.pixels, canonical.pixels) << c.written;
    EXPECT_EQ(written.pen, canonical.pen) << c.written;
    // Guards against a pair that matches only because neither string drew much.
    EXPECT_GT(canonical.pixels.size(), 10U) << c.canonical;
  }
  EXPECT_EQ(RunFrom(100, 100, "BH3ULDrBf3").pixels, RunFrom(100, 100, "BH3ULDRBF3").pixels);
  // BH3 goes blind to (97, 97), ULDR walks a small square back to that point, and the blind f3
  // returns to the start.
  EXPECT_EQ(RunFrom(100, 100, "BH3ULDrBf3").pen, Point(100, 100));
}

// The scale (S) and the turn (A) hold for later strings, and only clearing the screen resets
// them: the same move before and after.
TEST(ExecuteDrawCommands, ScaleAndTurnHoldForLaterStringsUntilTheScreenIsCleared) {
  // The setting and the move are passed as separate strings, so `held` differs from `cleared` only
  // if the setting outlives its own string.
  struct Case {
    const char* set;
    const char* move;
    Point held;     // where the move takes the pen from the centre while the setting holds
    Point cleared;  // and after ClearScreen
  };
  // S8 makes R1 8 / 4 = 2 pixels long. A1 turns BR4 a quarter counterclockwise, so it goes up from
  // y 240 to 236.
  const Case cases[] = {
      {"S8", "R1", {322, 240}, {321, 240}},
      {"A1", "BR4", {320, 236}, {324, 240}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    TestMachine t;
    ExecuteDrawCommands(t.m, c.set);
    ExecuteDrawCommands(t.m, c.move);
    EXPECT_EQ(Point(t.m.pen.x, t.m.pen.y), c.held);
    // Clearing also puts the pen back in the centre, which is why `cleared` is counted from (320,
    // 240) and not from `held`.
    ClearScreen(t.m);
    ExecuteDrawCommands(t.m, c.move);
    EXPECT_EQ(Point(t.m.pen.x, t.m.pen.y), c.cleared);
  }
}

TEST(ExecuteDrawCommands, StartsFromAnOffScreenPenAndDrawsOnlyTheVisiblePart) {
  TestMachine t;
  // The point is off the screen and sets no pixel, but it still gives the pen its position and
  // colour.
  PlotPoint(t.m, 700, 100, 5);
  ExecuteDrawCommands(t.m, "R4");
  EXPECT_TRUE(SetPixels(t.m.console.Pixels).empty());
  EXPECT_EQ(t.m.pen.x, 704);
  // 704 - 70 = 634, and the screen ends at x 639, so six pixels of the stroke show.
  ExecuteDrawCommands(t.m, "L70");
  EXPECT_EQ(SetPixels(t.m.console.Pixels), Block(634, 100, 639, 100));
  EXPECT_EQ(t.m.console.Pixels.Get(634, 100), 5);
}

TEST(ExecuteDrawCommands, ShapeAboveTheTopEdgeShowsOnlyItsVisiblePixels) {
  const Drawn d = RunFrom(100, -20, "R5D25L3U30");
  // R5 at y -20 is invisible; D25 comes down to y 5, L3 runs along it, U30 leaves again.
  EXPECT_EQ(d.pixels,
            Join(Join(Block(105, 0, 105, 5), Block(102, 5, 105, 5)), Block(102, 0, 102, 5)));
  // The pen is not held at the edge: -20 + 25 - 30 = -25. Stopping it at y 0 would shift every
  // later stroke.
  EXPECT_EQ(d.pen, Point(102, -25));
}

TEST(ExecuteDrawCommands, DrawsInTheColourOfTheLastDrawingCall) {
  TestMachine t;
  // The background is 9 so that the stroke in colour 0 can be seen.
  PaintEverything(t.m, 9);
  PlotPoint(t.m, 50, 50, 0);
  ExecuteDrawCommands(t.m, "R3");
  EXPECT_EQ(t.m.console.Pixels.Get(53, 50), 0);
  SetTextColour(t.m, 7);
  // DrawLine is given no colour here and leaves the 7 from SetTextColour for the next string. Its
  // single point also moves the pen to (60, 60), so R3 ends at x 63.
  DrawLine(t.m, 60, 60, 60, 60);
  ExecuteDrawCommands(t.m, "R3");
  EXPECT_EQ(t.m.console.Pixels.Get(63, 60), 7);
}

}  // namespace
}  // namespace augensumme
