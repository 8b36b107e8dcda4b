// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/program_end.h"
#include "platform/headless/headless_host.h"
#include "services/machine.h"

namespace augensumme::testing {

// A machine on a headless host, in the graphics mode unless asked otherwise.
struct TestMachine {
  explicit TestMachine(HeadlessHost::Options options = NoKeysOptions(), bool graphics = true);

  static HeadlessHost::Options NoKeysOptions();
  // No keys, and fatal-error reports go to redirected output, so the picture keeps exactly
  // what was drawn and a report needs no key.
  static HeadlessHost::Options ReportElsewhereOptions();

  HeadlessHost host;
  Machine m;
};

// Options for a machine without keys whose virtual clock starts at `start_ms` and moves
// `tick_ms` per reading; no pause is cut short.
HeadlessHost::Options ClockAt(std::uint32_t start_ms, std::uint32_t tick_ms = 10);

// Milliseconds since midnight of the time of day h:m:s.cc.
constexpr std::uint32_t Ms(int h, int m, int s, int cc) {
  return static_cast<std::uint32_t>(((h * 60 + m) * 60 + s) * 1000 + cc * 10);
}

// Key events for a script of plain characters.
std::vector<KeyEvent> Keys(std::string_view characters);

using Point = std::pair<int, int>;

// Every pixel that is not colour 0, with its position.
std::set<Point> SetPixels(const PixelStore& store);
// The pixels of a rectangle, a row from x_from to x_to, a column from y_from to y_to (all
// ends included).
std::set<Point> Block(int x_from, int y_from, int x_to, int y_to);
std::set<Point> Row(int y, int x_from, int x_to);
std::set<Point> Column(int x, int y_from, int y_to);
// Paints the whole picture in `colour`, so that what a call clears shows.
void PaintEverything(Machine& m, std::uint8_t colour);
// How many pixels have `colour`.
int CountColour(const PixelStore& store, std::uint8_t colour);

// Whether the text cell (row, column) holds exactly the font glyph of `byte` in `colour`, every
// other pixel of the cell 0.
bool CellShows(const PixelStore& store, int row, int column, std::uint8_t byte,
               std::uint8_t colour);
// Whether the cells from (row, column) on show `text` in `colour`.
bool RowShows(const PixelStore& store, int row, int column, std::string_view text,
              std::uint8_t colour);
// Whether every pixel of the cell is 0.
bool CellBlank(const PixelStore& store, int row, int column);

// Runs `action` and returns the ProgramEnd it throws; fails the test when it throws none.
template <typename Action>
ProgramEnd ExpectProgramEnd(Action&& action) {
  try {
    std::forward<Action>(action)();
  } catch (const ProgramEnd& end) {
    return end;
  }
  ADD_FAILURE() << "the run did not end";
  return ProgramEnd{};
}

}  // namespace augensumme::testing
