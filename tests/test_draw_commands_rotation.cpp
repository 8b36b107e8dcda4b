// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string_view>

#include "services/draw_commands/execute.h"
#include "services/pen.h"
#include "support/test_machine.h"

namespace augensumme {
namespace {

using testing::Column;
using testing::Point;
using testing::Row;
using testing::SetPixels;
using testing::TestMachine;

struct Pen {
  Point at;
  int x_fraction;
  int y_fraction;
  bool operator==(const Pen&) const = default;
};

struct Turned {
  std::set<Point> pixels;
  Pen pen;
  bool operator==(const Turned&) const = default;
};

void PrintTo(const Turned& t, std::ostream* os) {
  *os << "pen (" << t.pen.at.first << ", " << t.pen.at.second << ") fractions " << t.pen.x_fraction
      << "/" << t.pen.y_fraction << ", pixels";
  for (const Point& p : t.pixels) *os << " (" << p.first << ", " << p.second << ")";
}

Turned RunAt100(std::string_view commands) {
  TestMachine t;
  // Places the pen with both fractions one half; every stroke below sets this pixel too.
  PlotPoint(t.m, 100, 100, 15);
  ExecuteDrawCommands(t.m, commands);
  return {SetPixels(t.m.console.Pixels),
          {{t.m.pen.x, t.m.pen.y}, t.m.pen.x_fraction, t.m.pen.y_fraction}};
}

// A1: theta = 90 * 0.0174532924 rounds to 1.5707964 in single precision, so cos is
// -4.37e-8 and sin 1. R4: dx' = 4 * cos, 256 times that rounds to 0; dy' = 4 * -sin = -4.
// U4: dx' = -4 * sin = -4, dy' rounds to 0. The fractions stay one half.
TEST(DrawCommandsRotation, QuarterTurnsTurnCounterclockwise) {
  EXPECT_EQ(RunAt100("A1R4"), (Turned{Column(100, 96, 100), {{100, 96}, 128, 128}}));
  EXPECT_EQ(RunAt100("A1U4"), (Turned{Row(100, 96, 100), {{96, 100}, 128, 128}}));
  EXPECT_EQ(RunAt100("TA90R4"), RunAt100("A1R4"));
  EXPECT_EQ(RunAt100("A2R4"), (Turned{Row(100, 96, 100), {{96, 100}, 128, 128}}));
}

// TA-90 is 270 degrees: cos 1.19e-8, sin -1, so R4 goes to (0, 4): down.
TEST(DrawCommandsRotation, NegativeAngleTurnsClockwise) {
  EXPECT_EQ(RunAt100("TA-90R4"), (Turned{Column(100, 100, 104), {{100, 104}, 128, 128}}));
}

// TA45: cos = sin = 0.70710677. R4 is (2.828427, -2.828427); times 256 that rounds to 724
// and -724: 2 + 212/256 and -3 + 44/256. Added to the fractions 128: x 340 carries one
// pixel and keeps 84, y 172. So the first R4 ends at (103, 97), the second adds the same:
// x 84 + 212 = 296 carries and keeps 40, y 172 + 44 = 216; (106, 94).
TEST(DrawCommandsRotation, EighthTurnCarriesTheFractionsFromStepToStep) {
  const std::set<Point> diagonal{{100, 100}, {101, 99}, {102, 98}, {103, 97}};
  EXPECT_EQ(RunAt100("TA45R4"), (Turned{diagonal, {{103, 97}, 84, 172}}));
  std::set<Point> twice = diagonal;
  twice.insert({{104, 96}, {105, 95}, {106, 94}});
  EXPECT_EQ(RunAt100("TA45R4R4"), (Turned{twice, {{106, 94}, 40, 216}}));
}

// TA30 R8: cos 0.8660254, sin 0.5. dx' = 6.928203, times 256 rounds to 1774 = 6 + 238/256;
// with the fraction 128 that carries: x 107, fraction 110. dy' = -4 exactly: y 96. The
// stroke (107, 96)-(100, 100) steps at x 101, 103, 104 and 106.
TEST(DrawCommandsRotation, ShallowTurnedStrokeIsRasterisedFromItsEnds) {
  const std::set<Point> stroke{{100, 100}, {101, 99}, {102, 99}, {103, 98},
                               {104, 97},  {105, 97}, {106, 96}, {107, 96}};
  EXPECT_EQ(RunAt100("TA30R8"), (Turned{stroke, {{107, 96}, 110, 128}}));
}

TEST(DrawCommandsRotation, ScaleAppliesBeforeTheTurn) {
  EXPECT_EQ(RunAt100("S8A1R2"), RunAt100("A1R4"));
}

TEST(DrawCommandsRotation, IdentityTurnChangesNoPixel) {
  EXPECT_EQ(RunAt100("A0R4E3M-2,+7"), RunAt100("R4E3M-2,+7"));
  EXPECT_EQ(RunAt100("TA360R4E3"), RunAt100("R4E3"));
}

TEST(DrawCommandsRotation, AbsoluteMoveIsNotTurnedAndResetsTheFractions) {
  EXPECT_EQ(RunAt100("TA45BR4BM50,60").pen, (Pen{{50, 60}, 128, 128}));
}

}  // namespace
}  // namespace augensumme
