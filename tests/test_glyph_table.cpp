// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "lettering/glyph_table.h"
#include "services/draw_commands/execute.h"
#include "services/pen.h"
#include "support/test_machine.h"

namespace augensumme {
namespace {

using testing::TestMachine;

// What each glyph covers when drawn alone, in table order: the columns and rows of its pixels
// in units from the start point, and how many pixels it sets at scale 4 and at scale 8.
struct GlyphFigures {
  std::uint8_t key;
  int x_min, x_max, y_min, y_max;
  int pixels_at_4, pixels_at_8;
};

// The blank covers nothing; its area is given as the start point only.
constexpr GlyphFigures kFigures[] = {
    {0x61, -7, -1, -9, -3, 28, 54},   {0x84, -7, -1, -12, -3, 32, 60},
    {0x62, -7, -1, -12, -3, 36, 72},  {0x63, -7, -1, -9, -3, 24, 47},
    {0x64, -7, -1, -12, -3, 36, 71},  {0x65, -7, -1, -9, -3, 29, 57},
    {0x66, -6, -1, -12, -3, 28, 56},  {0x67, -7, -1, -9, 0, 40, 78},
    {0x68, -7, -1, -12, -3, 37, 73},  {0x69, -5, -2, -12, -3, 21, 39},
    {0x6A, -6, -1, -12, 0, 31, 59},   {0x6B, -7, -1, -12, -3, 36, 70},
    {0x6C, -5, -2, -12, -3, 23, 45},  {0x6D, -7, -1, -9, -3, 36, 71},
    {0x6E, -7, -1, -9, -3, 29, 57},   {0x6F, -7, -1, -9, -3, 30, 59},
    {0x94, -7, -1, -12, -3, 34, 65},  {0x70, -7, -1, -9, 0, 38, 75},
    {0x71, -7, -1, -9, 0, 38, 74},    {0x72, -7, -1, -9, -3, 24, 47},
    {0x73, -7, -1, -9, -3, 25, 49},   {0x74, -7, -1, -12, -3, 26, 51},
    {0x75, -7, -1, -9, -3, 29, 57},   {0x81, -7, -1, -12, -3, 33, 63},
    {0x76, -7, -1, -9, -3, 27, 53},   {0x77, -7, -1, -9, -3, 34, 67},
    {0x78, -7, -1, -9, -3, 25, 48},   {0x79, -7, -1, -9, 0, 39, 76},
    {0x7A, -7, -1, -9, -3, 28, 55},   {0x30, -7, -1, -12, -3, 42, 82},
    {0x31, -7, -1, -12, -3, 30, 59},  {0x32, -7, -1, -12, -3, 32, 62},
    {0x33, -7, -1, -12, -3, 32, 61},  {0x34, -7, -1, -12, -3, 34, 68},
    {0x35, -7, -1, -12, -3, 34, 66},  {0x36, -7, -1, -12, -3, 36, 72},
    {0x37, -7, -1, -12, -3, 27, 52},  {0x38, -7, -1, -12, -3, 43, 85},
    {0x39, -7, -1, -12, -3, 35, 69},  {0x41, -7, -1, -12, -3, 39, 80},
    {0x8E, -7, -1, -13, -3, 39, 77},  {0x42, -7, -1, -12, -3, 45, 90},
    {0x43, -7, -1, -12, -3, 30, 58},  {0x44, -7, -1, -12, -3, 41, 82},
    {0x45, -7, -1, -12, -3, 40, 79},  {0x46, -7, -1, -12, -3, 34, 66},
    {0x47, -7, -1, -12, -3, 37, 72},  {0x48, -7, -1, -12, -3, 43, 86},
    {0x49, -5, -2, -12, -3, 24, 48},  {0x4A, -7, -1, -12, -3, 30, 59},
    {0x4B, -7, -1, -12, -3, 42, 83},  {0x4C, -7, -1, -12, -3, 30, 60},
    {0x4D, -7, -1, -12, -3, 49, 97},  {0x4E, -7, -1, -12, -3, 49, 98},
    {0x4F, -7, -1, -12, -3, 42, 83},  {0x99, -7, -1, -13, -3, 42, 80},
    {0x50, -7, -1, -12, -3, 35, 70},  {0x51, -7, -1, -12, -1, 51, 101},
    {0x52, -7, -1, -12, -3, 44, 85},  {0x53, -7, -1, -12, -3, 35, 67},
    {0x54, -6, -1, -12, -3, 32, 63},  {0x55, -7, -1, -12, -3, 41, 81},
    {0x9A, -7, -1, -13, -3, 41, 79},  {0x56, -7, -1, -12, -3, 36, 71},
    {0x57, -7, -1, -12, -3, 48, 95},  {0x58, -7, -1, -12, -3, 40, 72},
    {0x59, -6, -1, -12, -3, 32, 64},  {0x5A, -7, -1, -12, -3, 36, 70},
    {0x20, 0, 0, 0, 0, 0, 0},  // blank
    {0x2E, -4, -3, -4, -3, 4, 8},     {0x3A, -4, -3, -10, -4, 8, 14},
    {0x2C, -5, -3, -5, -2, 8, 15},    {0x21, -5, -2, -12, -3, 24, 45},
    {0x3F, -7, -1, -12, -3, 25, 46},  {0x2B, -6, -1, -9, -5, 14, 28},
    {0x2D, -6, -1, -7, -7, 6, 11},    {0x3D, -6, -1, -8, -6, 12, 22},
    {0x2A, -4, -3, -7, -7, 2, 3},     {0xE0, -7, -1, -9, -3, 33, 64},
    {0xE1, -7, -1, -12, 0, 46, 91},   {0xE2, -7, -1, -10, 0, 39, 75},
    {0xF8, -6, -2, -13, -10, 14, 27}, {0xFD, -6, -1, -13, -8, 21, 41},
    {0xFC, -6, -1, -13, -8, 20, 39},  {0x40, -7, -1, -11, -3, 43, 86},
};

constexpr int kStartX = 100;
constexpr int kStartY = 100;
constexpr std::uint8_t kInk = 7;

std::string Describe(std::uint8_t key) {
  return "glyph of byte " + std::to_string(key) + " ('" + std::string(1, static_cast<char>(key)) +
         "')";
}

TEST(GlyphTable, HoldsEachKeyOnce) {
  std::multiset<std::uint8_t> table_keys;
  for (const GlyphEntry& entry : GlyphTable) table_keys.insert(entry.key);
  std::multiset<std::uint8_t> keys;
  for (const GlyphFigures& figures : kFigures) keys.insert(figures.key);
  EXPECT_EQ(table_keys, keys);
  EXPECT_EQ(std::set<std::uint8_t>(keys.begin(), keys.end()).size(), keys.size());
}

// The bytes with a glyph are those of the figures above, written down from the glyphs'
// description; the figures' own test checks what each answer draws.
TEST(GlyphTable, FindGlyphAnswersTheDescribedBytesAndNoOther) {
  std::set<std::uint8_t> described;
  for (const GlyphFigures& figures : kFigures) described.insert(figures.key);
  ASSERT_EQ(described.size(), 85U);
  for (int byte = 0; byte < 256; ++byte) {
    const auto key = static_cast<std::uint8_t>(byte);
    EXPECT_EQ(FindGlyph(key).has_value(), described.contains(key)) << Describe(key);
  }
  ASSERT_TRUE(FindGlyph(' ').has_value()) << "the blank is an entry with an empty glyph";
  EXPECT_TRUE(FindGlyph(' ')->empty());
  // Matched by the exact byte: a letter's other case and an umlaut's base letter differ.
  EXPECT_EQ(*FindGlyph('a'), "blbu3lu5lul3bd2r3d3gl2u3ld2br7bd4");
  EXPECT_EQ(*FindGlyph('A'), "BHBU2U6LND6ULULNULDLD7LU6D2R6D4BFBD2");
  EXPECT_NE(*FindGlyph(0x84), *FindGlyph('a'));
  EXPECT_NE(*FindGlyph(0x84), *FindGlyph(0x8E));
}

// Every glyph drawn alone from a point with room around it sets the documented number of
// pixels, all inside its area, and brings the pen back to where it started.
TEST(GlyphTable, EveryGlyphSetsItsPixelsInsideItsAreaAndEndsAtItsStart) {
  for (const GlyphFigures& figures : kFigures) {
    for (int units : {1, 2}) {
      SCOPED_TRACE(Describe(figures.key) + " at scale " + std::to_string(4 * units));
      TestMachine t;
      PlotPoint(t.m, kStartX, kStartY, 0);
      std::string commands = "S";
      commands.append(std::to_string(4 * units)).append("C").append(std::to_string(kInk));
      commands.append(*FindGlyph(figures.key));
      ExecuteDrawCommands(t.m, commands);

      std::set<testing::Point> inked;
      for (const auto& point : testing::SetPixels(t.m.console.Pixels)) {
        if (t.m.console.Pixels.Get(point.first, point.second) == kInk) inked.insert(point);
      }
      EXPECT_EQ(static_cast<int>(inked.size()),
                units == 1 ? figures.pixels_at_4 : figures.pixels_at_8);
      for (const auto& [x, y] : inked) {
        EXPECT_GE(x, kStartX + units * figures.x_min) << x << "," << y;
        EXPECT_LE(x, kStartX + units * figures.x_max) << x << "," << y;
        EXPECT_GE(y, kStartY + units * figures.y_min) << x << "," << y;
        EXPECT_LE(y, kStartY + units * figures.y_max) << x << "," << y;
      }
      EXPECT_EQ(t.m.pen.x, kStartX);
      EXPECT_EQ(t.m.pen.y, kStartY);
    }
  }
}

}  // namespace
}  // namespace augensumme
