#include <gtest/gtest.h>

#include "services/console.h"
#include "services/text_font.h"
#include "support/test_machine.h"

namespace augensumme {
namespace {

using testing::TestMachine;

TEST(ConsoleSetGraphicsMode, StartsBlankWithCursorHomeAndWhiteText) {
  TestMachine t;
  EXPECT_TRUE(IsGraphicsMode(t.m));
  EXPECT_EQ(testing::CountColour(t.m.console.Pixels, 0), kScreenWidth * kScreenHeight);
  EXPECT_EQ(t.m.console.CursorRow, 1);
  EXPECT_EQ(t.m.console.CursorColumn, 1);
  EXPECT_EQ(t.m.console.ForegroundColour, 15);
  EXPECT_EQ(t.m.pen.x, 320);
  EXPECT_EQ(t.m.pen.y, 240);
}

}  // namespace
}  // namespace augensumme
