// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/test_machine.h"

#include <gtest/gtest.h>

#include <limits>

#include "services/console_screen.h"
#include "services/text_font.h"

namespace augensumme::testing {

// Turns off only the ending on an empty key queue and leaves the rest at the host's defaults, so a
// test without queued keys can still poll. ReportElsewhereOptions and ClockAt both start from it,
// so a change here reaches them too.
HeadlessHost::Options TestMachine::NoKeysOptions() {
  HeadlessHost::Options options;
  options.end_when_keys_run_out = false;
  return options;
}

HeadlessHost::Options TestMachine::ReportElsewhereOptions() {
  HeadlessHost::Options options = NoKeysOptions();
  options.output_redirected = true;
  return options;
}

// The host member is declared before m and therefore constructed first, which is what lets m take
// it here; swapping the two members would hand m an unconstructed host. With graphics false, the
// mode switch is left to the test.
TestMachine::TestMachine(HeadlessHost::Options options, bool graphics)
    : host(std::move(options)), m(host) {
  if (graphics) SetGraphicsMode(m);
}

HeadlessHost::Options ClockAt(std::uint32_t start_ms, std::uint32_t tick_ms) {
  HeadlessHost::Options options = TestMachine::NoKeysOptions();
  options.clock_start_ms = start_ms;
  options.tick_ms = tick_ms;
  options.pause_reading_limit = std::numeric_limits<std::uint64_t>::max();
  return options;
}

std::vector<KeyEvent> Keys(std::string_view characters) {
  std::vector<KeyEvent> keys;
  for (char c : characters) keys.push_back(KeyEvent::Character(static_cast<std::uint8_t>(c)));
  return keys;
}

// Sets are ordered by x, then y, so begin() is the topmost point of the leftmost column. A range
// whose end lies before its start gives an empty set.
std::set<Point> Block(int x_from, int y_from, int x_to, int y_to) {
  std::set<Point> points;
  for (int y = y_from; y <= y_to; ++y) {
    for (int x = x_from; x <= x_to; ++x) points.emplace(x, y);
  }
  return points;
}

std::set<Point> Row(int y, int x_from, int x_to) {
  return Block(x_from, y, x_to, y);
}

std::set<Point> Column(int x, int y_from, int y_to) {
  return Block(x, y_from, x, y_to);
}

void PaintEverything(Machine& m, std::uint8_t colour) {
  m.console.Pixels.FillRows(0, kScreenHeight, colour);
}

std::set<Point> SetPixels(const PixelStore& store) {
  std::set<Point> points;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (store.Get(x, y) != 0) points.emplace(x, y);
    }
  }
  return points;
}

int CountColour(const PixelStore& store, std::uint8_t colour) {
  int count = 0;
  for (auto p : store.pixels) count += p == colour ? 1 : 0;
  return count;
}

bool CellShows(const PixelStore& store, int row, int column, std::uint8_t byte,
               std::uint8_t colour) {
  for (int dy = 0; dy < 16; ++dy) {
    // The font holds 16 bytes a glyph, one for each pixel row, with bit 0x80 as the leftmost
    // pixel.
    const std::uint8_t bits = TextFont[static_cast<std::size_t>(byte) * 16 + dy];
    for (int dx = 0; dx < 8; ++dx) {
      const std::uint8_t want = (bits & (0x80 >> dx)) != 0 ? colour : 0;
      // Rows and columns count from 1 and a cell is 8 x 16 pixels, so row 3, column 5 starts at x
      // 32, y 32.
      if (store.Get(8 * (column - 1) + dx, 16 * (row - 1) + dy) != want) return false;
    }
  }
  return true;
}

// Goes on to the right without wrapping, so text that continues on a second row needs a second
// call. An empty text passes.
bool RowShows(const PixelStore& store, int row, int column, std::string_view text,
              std::uint8_t colour) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!CellShows(store, row, column + static_cast<int>(i), static_cast<std::uint8_t>(text[i]),
                   colour)) {
      return false;
    }
  }
  return true;
}

bool CellBlank(const PixelStore& store, int row, int column) {
  for (int dy = 0; dy < 16; ++dy) {
    for (int dx = 0; dx < 8; ++dx) {
      if (store.Get(8 * (column - 1) + dx, 16 * (row - 1) + dy) != 0) return false;
    }
  }
  return true;
}

}  // namespace augensumme::testing
