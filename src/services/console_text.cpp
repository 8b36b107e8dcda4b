// SPDX-License-Identifier: GPL-2.0-or-later
#include <algorithm>
#include <cstring>

#include "services/console.h"
#include "services/console_keys.h"
#include "services/console_text.h"
#include "services/fatal_error.h"
#include "services/machine.h"
#include "services/text_font.h"

namespace augensumme {
namespace {

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
// The cursor rests here after a character in column 80. The line end waits for the next character,
// so filling the last column does not scroll by itself.
constexpr std::uint8_t kBehindLastColumn = 81;

// Row and column count from 1: row 2, column 3 starts at pixel (16, 16). The font holds 16 bytes a
// character, one per pixel row, so byte 65 begins at offset 1040.
void PaintCell(Console& c, std::uint8_t row, std::uint8_t column, std::uint8_t byte) {
  const int left = kCellWidth * (column - 1);
  const int top = kCellHeight * (row - 1);
  const std::uint8_t* glyph = &TextFont[static_cast<std::size_t>(byte) * kCellHeight];
  for (int dy = 0; dy < kCellHeight; ++dy) {
    std::array<std::uint8_t, kCellWidth> line{};
    for (int dx = 0; dx < kCellWidth; ++dx) {
      line[static_cast<std::size_t>(dx)] =
          (glyph[dy] & (0x80 >> dx)) != 0 ? c.ForegroundColour : c.BackgroundColour;
    }
    c.Pixels.WriteSpan(left, top + dy, line.data(), kCellWidth);
  }
}

void FillRows(Console& c, int first_row, int last_row) {
  c.Pixels.FillRows((first_row - 1) * kCellHeight, last_row * kCellHeight, c.BackgroundColour);
}

// Rows 2-29 move up one row, text and graphics alike; row 29 becomes empty, row 30 stays.
void Scroll(Console& c) {
  const int top = (c.ScrollTop - 1) * kCellHeight;
  c.Pixels.MoveRows(top, top + kCellHeight, (c.ScrollBottom - c.ScrollTop) * kCellHeight);
  // Must follow the move: blanking row 29 first would lose its text before it reached row 28.
  FillRows(c, c.ScrollBottom, c.ScrollBottom);
}

void ScreenLineEnd(Console& c) {
  c.CursorColumn = 1;
  if (c.CursorRow >= c.LastRow) {
    // Row 30 lies below the scroll area, so a line end there goes back to row 29 and scrolls
    // rather than moving further down.
    c.CursorRow = c.ScrollBottom;
    Scroll(c);
  } else if (c.CursorRow == c.ScrollBottom) {
    Scroll(c);
  } else {
    ++c.CursorRow;
  }
}

void PutCharacter(Console& c, std::uint8_t byte) {
  if (c.CursorColumn == kBehindLastColumn) ScreenLineEnd(c);
  PaintCell(c, c.CursorRow, c.CursorColumn, byte);
  ++c.CursorColumn;
}

bool InScrollArea(const Console& c) {
  return c.CursorRow >= c.ScrollTop && c.CursorRow <= c.ScrollBottom;
}

// Carries out a control code; false when `byte` is painted like any other character.
bool ControlCode(Machine& m, std::uint8_t byte) {
  Console& c = m.console;
  switch (byte) {
    case 7:
      Beep(m);
      return true;
    case 9:
      // Paints at least one blank, then goes on to the next of columns 9, 17 and so on: from
      // column 8 one blank, from 9 eight. From column 73 it stops at 81 with the line end still
      // pending.
      do {
        PutCharacter(c, ' ');
      } while ((c.CursorColumn - 1) % 8 != 0);
      return true;
    case 10:
    case 13:
      ScreenLineEnd(c);
      return true;
    case 11:
      c.CursorRow = c.ScrollTop;
      c.CursorColumn = 1;
      return true;
    case 12:
      FillRows(c, 1, c.LastRow);
      c.CursorRow = c.ScrollTop;
      c.CursorColumn = 1;
      return true;
    case 28:
      // Past column 80 the cursor wraps to the start of the next row, but on row 29 or 30 it stays
      // at column 80.
      if (c.CursorColumn < c.LineWidth) {
        ++c.CursorColumn;
      } else if (InScrollArea(c) && c.CursorRow < c.ScrollBottom) {
        ++c.CursorRow;
        c.CursorColumn = 1;
      } else {
        c.CursorColumn = c.LineWidth;
      }
      return true;
    case 29:
      if (c.CursorColumn > 1) {
        c.CursorColumn = std::min<std::uint8_t>(c.CursorColumn - 1, c.LineWidth);
      } else if (InScrollArea(c) && c.CursorRow > c.ScrollTop) {
        --c.CursorRow;
        c.CursorColumn = c.LineWidth;
      }
      return true;
    case 30:
      if (InScrollArea(c) && c.CursorRow > c.ScrollTop) --c.CursorRow;
      return true;
    case 31:
      if (InScrollArea(c) && c.CursorRow < c.ScrollBottom) ++c.CursorRow;
      return true;
    default:
      return false;
  }
}

// Redirected output: the bytes go out unchanged, line ends as CR LF, and the columns of the
// output are counted for the fit rule and PrintTab.
void OutputLineEnd(Machine& m) {
  m.host.WriteOutput("\r\n");
  m.console.output_column = 1;
}

void OutputByte(Machine& m, std::uint8_t byte) {
  Console& c = m.console;
  if (byte == 10 || byte == 13) {
    OutputLineEnd(m);
    return;
  }
  if (byte >= 32 || byte == 9) {
    if (c.output_column == kBehindLastColumn) OutputLineEnd(m);
  }
  const char ch = static_cast<char>(byte);
  m.host.WriteOutput(std::string_view(&ch, 1));
  if (byte == 9) {
    // The tab goes out as one byte and only the count jumps: column 1 becomes 9, and 73 to 80
    // become 81.
    c.output_column = static_cast<std::uint8_t>(
        std::min<int>(((c.output_column - 1) / 8 + 1) * 8 + 1, kBehindLastColumn));
  } else if (byte >= 32) {
    ++c.output_column;
  }
}

std::uint8_t& TextColumn(Machine& m) {
  return m.host.IsOutputRedirected() ? m.console.output_column : m.console.CursorColumn;
}

}  // namespace

void SetCursor(Machine& m, std::int16_t row, std::int16_t column) {
  Console& c = m.console;
  // Row 30 can be reached although it lies outside the scroll area; column 81 is refused, being a
  // state that only printing leaves behind.
  if (row < 1 || row > c.LastRow || column < 1 || column > c.LineWidth) {
    ReportFatalError(m, kErrorIllegalCall);
  }
  c.CursorRow = static_cast<std::uint8_t>(row);
  c.CursorColumn = static_cast<std::uint8_t>(column);
}

void SetTextColour(Machine& m, std::int16_t colour) {
  if (colour < 0 || colour > 15) ReportFatalError(m, kErrorIllegalCall);
  m.console.ForegroundColour = static_cast<std::uint8_t>(colour);
}

void LineEnd(Machine& m) {
  if (m.host.IsOutputRedirected()) {
    OutputLineEnd(m);
  } else {
    ScreenLineEnd(m.console);
  }
}

void PrintText(Machine& m, std::string_view text, bool end_line) {
  const bool redirected = m.host.IsOutputRedirected();
  const std::size_t length = text.size();
  const std::uint8_t column = TextColumn(m);
  // The fit rule: with the column at 71, ten bytes still fit and eleven start a new line. At
  // column 1 no line end is made first, so a text over 80 bytes breaks as it is printed instead.
  // Control codes count towards the length.
  if (length > 0 && column > 1 && length > static_cast<std::size_t>(kBehindLastColumn - column)) {
    LineEnd(m);
  }
  for (char ch : text) {
    const auto byte = static_cast<std::uint8_t>(ch);
    if (redirected) {
      OutputByte(m, byte);
    } else if (!ControlCode(m, byte)) {
      PutCharacter(m.console, byte);
    }
  }
  if (end_line) LineEnd(m);
}

void PrintTab(Machine& m, std::int16_t column) {
  // Columns below 1 count as 1, and those above 80 wrap round: 85 becomes 5.
  const int n = std::max<int>(column, 1);
  const int target = (n - 1) % 80 + 1;
  // A column already passed is reached on the next line: from 10 to 5 takes a line end and four
  // blanks.
  if (TextColumn(m) > target) LineEnd(m);
  while (TextColumn(m) != target) PrintText(m, " ");
}

}  // namespace augensumme
