// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "services/console_keys.h"
#include "services/console_screen.h"
#include "services/console_text.h"
#include "services/draw_commands/execute.h"
#include "services/fatal_error.h"
#include "services/pen.h"
#include "support/test_machine.h"

namespace augensumme {
namespace {

using testing::CellBlank;
using testing::CellShows;
using testing::PaintEverything;
using testing::RowShows;
using testing::TestMachine;

// Whatever the text screen left (a cursor, a colour, a pen), the graphics mode starts blank:
// the first text lands in row 1, column 1 in white, and a line from the pen starts at the
// centre in white too.
TEST(ConsoleSetGraphicsMode, StartsBlankWithCursorHomeAndWhiteText) {
  // The machine starts outside the graphics mode, so the SetGraphicsMode call below is the one
  // that makes the switch and has the leftovers to clear.
  TestMachine t(TestMachine::NoKeysOptions(), /*graphics=*/false);
  t.m.console.CursorRow = 7;
  t.m.console.CursorColumn = 30;
  t.m.console.ForegroundColour = 4;
  t.m.console.ScrollBottom = 12;
  t.m.pen.x = 3;
  t.m.pen.colour = 2;
  SetGraphicsMode(t.m);
  EXPECT_TRUE(IsGraphicsMode(t.m));
  EXPECT_TRUE(t.host.picture_open());
  EXPECT_EQ(testing::CountColour(t.m.console.Pixels, 0), kScreenWidth * kScreenHeight);

  PrintText(t.m, "W");
  EXPECT_TRUE(testing::CellShows(t.m.console.Pixels, 1, 1, 'W', 15));
  // The line runs from the centre at x 320 to x 325 with both ends painted, so 326 is the first
  // pixel that must stay 0.
  ExecuteDrawCommands(t.m, "NR5");
  EXPECT_EQ(t.m.console.Pixels.Get(320, 240), 15);
  EXPECT_EQ(t.m.console.Pixels.Get(325, 240), 15);
  EXPECT_EQ(t.m.console.Pixels.Get(326, 240), 0);
  // The scroll area is rows 1 to 29 again: a line end on row 29 scrolls, row 30 stays.
  SetCursor(t.m, 30, 1);
  PrintText(t.m, "x");
  SetCursor(t.m, 29, 1);
  PrintText(t.m, "y", true);
  EXPECT_TRUE(testing::CellShows(t.m.console.Pixels, 28, 1, 'y', 15));
  EXPECT_TRUE(testing::CellShows(t.m.console.Pixels, 30, 1, 'x', 15));
}

// The constructor has already entered the graphics mode, so the call here is the second. The
// pixel, cursor and colour are all set away from their starting values, so that a repeated reset
// would show.
TEST(ConsoleSetGraphicsMode, SecondCallChangesNothing) {
  TestMachine t;
  SetCursor(t.m, 4, 9);
  SetTextColour(t.m, 3);
  t.m.console.Pixels.Set(5, 5, 12);
  SetGraphicsMode(t.m);
  EXPECT_EQ(t.m.console.Pixels.Get(5, 5), 12);
  EXPECT_EQ(t.m.console.CursorRow, 4);
  EXPECT_EQ(t.m.console.CursorColumn, 9);
  EXPECT_EQ(t.m.console.ForegroundColour, 3);
}

// The text colour is the one setting here that survives. The pen goes back to the centre with
// scale 0 and takes the current text colour, 7, rather than white.
TEST(ConsoleClearScreen, BlanksEverythingHomesCursorAndResetsPen) {
  TestMachine t;
  PaintEverything(t.m, 9);
  SetCursor(t.m, 12, 40);
  SetTextColour(t.m, 7);
  t.m.pen.x = 5;
  t.m.pen.scale = 8;
  ClearScreen(t.m);
  EXPECT_EQ(testing::CountColour(t.m.console.Pixels, 0), kScreenWidth * kScreenHeight);
  EXPECT_EQ(t.m.console.CursorRow, 1);
  EXPECT_EQ(t.m.console.CursorColumn, 1);
  EXPECT_EQ(t.m.console.ForegroundColour, 7);
  EXPECT_EQ(t.m.pen.x, 320);
  EXPECT_EQ(t.m.pen.scale, 0);
  EXPECT_EQ(t.m.pen.colour, 7);
}

TEST(ConsolePrintText, PaintsWholeCellsOverGraphicsAndAdvancesCursor) {
  TestMachine t;
  PaintEverything(t.m, 9);
  SetCursor(t.m, 3, 5);
  SetTextColour(t.m, 14);
  PrintText(t.m, "ab");
  EXPECT_TRUE(CellShows(t.m.console.Pixels, 3, 5, 'a', 14));
  EXPECT_TRUE(CellShows(t.m.console.Pixels, 3, 6, 'b', 14));
  // Column 7 starts at x 48 and row 3 at y 32, so this is the top left pixel of the cell where the
  // cursor now stands.
  EXPECT_EQ(t.m.console.Pixels.Get(8 * 6, 32), 9) << "the cell after the text is untouched";
  EXPECT_EQ(t.m.console.CursorRow, 3);
  EXPECT_EQ(t.m.console.CursorColumn, 7);
}

// Printing in colour 0 still paints the whole cell, glyph and background alike, so it works as an
// eraser for what was there before.
TEST(ConsolePrintText, ColourZeroBlanksTheCells) {
  TestMachine t;
  PaintEverything(t.m, 9);
  SetTextColour(t.m, 0);
  PrintText(t.m, "Wx");
  EXPECT_TRUE(CellBlank(t.m.console.Pixels, 1, 1));
  EXPECT_TRUE(CellBlank(t.m.console.Pixels, 1, 2));
}

// Filling the last column must not move the cursor down by itself. If it did, the line end would
// add a second step and the cursor would finish on row 3.
TEST(ConsolePrintText, FullRowThenLineEndMovesDownOnlyOnce) {
  TestMachine t;
  PrintText(t.m, std::string(80, 'x'), true);
  EXPECT_EQ(t.m.console.CursorRow, 2);
  EXPECT_EQ(t.m.console.CursorColumn, 1);
  EXPECT_TRUE(CellShows(t.m.console.Pixels, 1, 80, 'x', 15));
  EXPECT_TRUE(CellBlank(t.m.console.Pixels, 2, 1));
}

// Only columns 78 to 80 are left for five characters. The text is not split: it moves to the next
// row as a whole and the cells it skips stay as they were.
TEST(ConsolePrintText, TextThatDoesNotFitStartsOnTheNextRow) {
  TestMachine t;
  SetCursor(t.m, 4, 78);
  PrintText(t.m, "abcde");
  EXPECT_TRUE(CellBlank(t.m.console.Pixels, 4, 78));
  EXPECT_TRUE(RowShows(t.m.console.Pixels, 5, 1, "abcde", 15));
  EXPECT_EQ(t.m.console.CursorRow, 5);
  EXPECT_EQ(t.m.console.CursorColumn, 6);
}

// A text longer than 80 characters fits on no row, so moving it down would not help and it is
// split instead. The 100 characters fill row 2 and 20 cells of row 3, which leaves the cursor at
// column 21.
TEST(ConsolePrintText, LongTextFromColumnOneWraps) {
  TestMachine t;
  SetCursor(t.m, 2, 1);
  PrintText(t.m, std::string(80, 'a') + std::string(20, 'b'));
  EXPECT_TRUE(RowShows(t.m.console.Pixels, 2, 1, std::string(80, 'a'), 15));
  EXPECT_TRUE(RowShows(t.m.console.Pixels, 3, 1, std::string(20, 'b'), 15));
  EXPECT_EQ(t.m.console.CursorRow, 3);
  EXPECT_EQ(t.m.console.CursorColumn, 21);
}

// A scroll moves the picture up by one text row of 16 pixels, so the pixel at y 20 arrives at y 4
// and the one at y 5 is lost. Row 30 starts at y 464, outside the area that moves.
TEST(ConsoleScrolling, LineEndOnRow29ScrollsGraphicsButNotRow30) {
  TestMachine t;
  t.m.console.Pixels.Set(100, 20, 4);   // row 2
  t.m.console.Pixels.Set(100, 5, 6);    // row 1, scrolled away
  t.m.console.Pixels.Set(100, 470, 3);  // row 30
  SetCursor(t.m, 29, 1);
  PrintText(t.m, "z", true);
  EXPECT_EQ(t.m.console.CursorRow, 29);
  EXPECT_EQ(t.m.console.CursorColumn, 1);
  EXPECT_EQ(t.m.console.Pixels.Get(100, 4), 4);
  EXPECT_EQ(t.m.console.Pixels.Get(100, 5), 0);
  EXPECT_EQ(t.m.console.Pixels.Get(100, 470), 3);
  EXPECT_TRUE(CellShows(t.m.console.Pixels, 28, 1, 'z', 15));
  EXPECT_TRUE(CellBlank(t.m.console.Pixels, 29, 1));
}

// Row 30 can be written, but its line end has no row below to go to. It scrolls rows 1 to 29,
// leaves the q in place and puts the cursor on row 29, back inside the scroll area.
TEST(ConsoleScrolling, Row30TakesTextAndItsLineEndScrollsToRow29) {
  TestMachine t;
  t.m.console.Pixels.Set(300, 20, 4);
  SetCursor(t.m, 30, 1);
  PrintText(t.m, "q", true);
  EXPECT_TRUE(CellShows(t.m.console.Pixels, 30, 1, 'q', 15));
  EXPECT_EQ(t.m.console.CursorRow, 29);
  EXPECT_EQ(t.m.console.Pixels.Get(300, 4), 4);
}

// Each call has one bad argument. In SetCursor(5, 81) the row is valid, so row 7 surviving shows
// that both arguments are checked before either is stored.
TEST(ConsoleErrors, InvalidArgumentsRaiseError5AndChangeNothing) {
  struct Case {
    const char* what;
    void (*call)(Machine&);
  };
  const Case cases[] = {
      {"SetCursor(0, 5)", [](Machine& m) { SetCursor(m, 0, 5); }},
      {"SetCursor(31, 1)", [](Machine& m) { SetCursor(m, 31, 1); }},
      {"SetCursor(5, 81)", [](Machine& m) { SetCursor(m, 5, 81); }},
      {"SetCursor(5, 0)", [](Machine& m) { SetCursor(m, 5, 0); }},
      {"SetTextColour(16)", [](Machine& m) { SetTextColour(m, 16); }},
      {"SetTextColour(-1)", [](Machine& m) { SetTextColour(m, -1); }},
  };
  for (const Case& c : cases) {
    auto options = TestMachine::NoKeysOptions();
    options.end_when_keys_run_out = true;
    options.output_redirected = true;  // the report goes to the output, not over the cursor
    TestMachine t(options);
    // These values differ from all arguments in the cases, so a partly applied call cannot go
    // unnoticed.
    SetCursor(t.m, 7, 9);
    SetTextColour(t.m, 12);
    // The fatal error arrives as a thrown ProgramEnd, which the helper catches, so the machine is
    // still there to be inspected.
    const ProgramEnd end = testing::ExpectProgramEnd([&] { c.call(t.m); });
    EXPECT_EQ(end.reason, ProgramEnd::Reason::kFatalError) << c.what;
    EXPECT_EQ(end.error_code, kErrorIllegalCall) << c.what;
    EXPECT_EQ(t.m.console.CursorRow, 7) << c.what;
    EXPECT_EQ(t.m.console.CursorColumn, 9) << c.what;
    EXPECT_EQ(t.m.console.ForegroundColour, 12) << c.what;
  }
}

// Columns fold into 1 to 80: 85 becomes 5, 160 becomes 80, and 0 or less becomes 1. A target left
// of the cursor is reached on the next row, so tab 5 from row 3, column 20 ends at row 4, column
// 5. A target equal to the current column moves nothing.
TEST(ConsolePrintTab, FoldsTheColumnAndWritesBlanks) {
  struct Case {
    int start_row, start_column;
    std::int16_t tab;
    int row, column;
  };
  const Case cases[] = {
      {6, 8, 8, 6, 8},  {3, 1, 5, 3, 5},  {3, 20, 5, 4, 5},   {3, 1, 0, 3, 1},
      {3, 4, -3, 4, 1}, {3, 1, 85, 3, 5}, {3, 10, 80, 3, 80}, {3, 1, 160, 3, 80},
  };
  for (const Case& c : cases) {
    TestMachine t;
    PaintEverything(t.m, 9);
    SetCursor(t.m, static_cast<std::int16_t>(c.start_row),
              static_cast<std::int16_t>(c.start_column));
    PrintTab(t.m, c.tab);
    EXPECT_EQ(t.m.console.CursorRow, c.row) << "PrintTab(" << c.tab << ")";
    EXPECT_EQ(t.m.console.CursorColumn, c.column) << "PrintTab(" << c.tab << ")";
    // The blanks written are painted cells; the cursor's own cell is left alone.
    const int first = c.row == c.start_row ? c.start_column : 1;
    // After a move to the next row the blanks run from its column 1; otherwise they start where
    // the cursor stood. With no distance to cover the loop checks nothing.
    for (int col = first; col < c.column; ++col) {
      EXPECT_TRUE(CellBlank(t.m.console.Pixels, c.row, col)) << "PrintTab(" << c.tab << ")";
    }
    EXPECT_EQ(t.m.console.Pixels.Get(8 * (c.column - 1), 16 * (c.row - 1)), 9);
  }
}

// Tab stops lie at columns 1, 9, 17 and so on, and from column 80 the cursor rests at 81 on the
// same row. Right and left wrap between neighbouring rows, but stay put where the wrap would leave
// rows 1 to 29. None of these moves scrolls, unlike a line end on row 29.
TEST(ConsoleControlCodes, MoveTheCursor) {
  struct Case {
    const char* what;
    int row, column;
    const char* text;
    int end_row, end_column;
  };
  // The scroll area is rows 1 to 29; row 30 lies outside it.
  const Case cases[] = {
      {"tab to the next stop", 5, 3, "\t", 5, 9},
      {"tab from a stop writes at least one blank", 5, 9, "\t", 5, 17},
      {"tab from column 80", 5, 80, "\t", 5, 81},
      {"line feed", 9, 9, "\n", 10, 1},
      {"carriage return", 9, 9, "\r", 10, 1},
      {"vertical tab", 9, 9, "\x0b", 1, 1},
      {"right", 4, 10, "\x1c", 4, 11},
      {"right from column 80", 4, 80, "\x1c", 5, 1},
      {"right from column 80 of row 29", 29, 80, "\x1c", 29, 80},
      {"right from column 80 of row 30", 30, 80, "\x1c", 30, 80},
      {"left", 4, 10, "\x1d", 4, 9},
      {"left from column 1", 5, 1, "\x1d", 4, 80},
      {"left from column 1 of row 1", 1, 1, "\x1d", 1, 1},
      {"left from column 1 of row 30", 30, 1, "\x1d", 30, 1},
      {"up twice", 5, 17, "\x1e\x1e", 3, 17},
      {"up from row 1", 1, 5, "\x1e", 1, 5},
      {"up from row 30", 30, 5, "\x1e", 30, 5},
      {"down", 3, 5, "\x1f", 4, 5},
      {"down from row 29", 29, 5, "\x1f", 29, 5},
      {"down from row 30", 30, 80, "\x1f", 30, 80},
      {"bell", 6, 7, "\a", 6, 7},
  };
  for (const Case& c : cases) {
    TestMachine t;
    SetCursor(t.m, static_cast<std::int16_t>(c.row), static_cast<std::int16_t>(c.column));
    PrintText(t.m, c.text);
    EXPECT_EQ(t.m.console.CursorRow, c.end_row) << c.what;
    EXPECT_EQ(t.m.console.CursorColumn, c.end_column) << c.what;
    // The view compares the characters; a plain == between the two pointers would compare
    // addresses. The zero expected in the other cases shows that moving the cursor rings no bell.
    EXPECT_EQ(t.host.bells(), std::string_view(c.text) == "\a" ? 1 : 0) << c.what;
  }
}

// This is the difference from ClearScreen, which also resets the pen: here the picture and cursor
// are reset, while the scale of 8 stays.
TEST(ConsoleControlCodes, FormFeedClearsTheScreenButNotThePen) {
  TestMachine t;
  PaintEverything(t.m, 9);
  t.m.pen.scale = 8;
  SetCursor(t.m, 9, 9);
  PrintText(t.m, "\x0c");
  EXPECT_EQ(testing::CountColour(t.m.console.Pixels, 0), kScreenWidth * kScreenHeight);
  EXPECT_EQ(t.m.console.CursorRow, 1);
  EXPECT_EQ(t.m.console.CursorColumn, 1);
  EXPECT_EQ(t.m.pen.scale, 8);
}

// Backspace (0x08) and escape (0x1b) have no control effect here. Each takes up a cell like a
// letter, so three codes leave the cursor at column 4.
TEST(ConsoleControlCodes, OtherCodesArePaintedAsTheirGlyphs) {
  TestMachine t;
  PrintText(t.m, "\x01\x08\x1b");
  EXPECT_TRUE(CellShows(t.m.console.Pixels, 1, 1, 0x01, 15));
  EXPECT_TRUE(CellShows(t.m.console.Pixels, 1, 2, 0x08, 15));
  EXPECT_TRUE(CellShows(t.m.console.Pixels, 1, 3, 0x1b, 15));
  EXPECT_EQ(t.m.console.CursorColumn, 4);
}

// A character key gives its one byte and a scan key a zero byte followed by its code, so character
// 3 and scan code 3 stay apart. A key that is not passed on gives an empty text, the same as no
// key at all.
TEST(ConsolePollKey, GivesOneTwoAndZeroByteTexts) {
  auto options = TestMachine::NoKeysOptions();
  options.keys = {KeyEvent::Character('1'), KeyEvent::Character(27), KeyEvent::Scan(0x4D),
                  KeyEvent::Scan(0x01),     KeyEvent::Scan(0x8D),    KeyEvent::Character(253),
                  KeyEvent::Character(3),   KeyEvent::Scan(0x8C),    KeyEvent::Scan(0x03)};
  TestMachine t(options);
  EXPECT_EQ(PollKey(t.m), "1");
  EXPECT_EQ(PollKey(t.m), "\x1b");
  // The length has to be given, because a string built from the bare literal would end at the zero
  // byte and be empty.
  EXPECT_EQ(PollKey(t.m), std::string("\0\x4d", 2));
  // A dropped key uses up its poll: the call returns empty instead of going on to the next key in
  // the queue. That is why nine events need nine polls.
  EXPECT_EQ(PollKey(t.m), "") << "Alt+Esc is dropped";
  EXPECT_EQ(PollKey(t.m), "") << "Ctrl+Up is dropped";
  EXPECT_EQ(PollKey(t.m), "") << "character 253 is dropped";
  EXPECT_EQ(PollKey(t.m), "\x03");
  EXPECT_EQ(PollKey(t.m), std::string("\0\x8c", 2));
  EXPECT_EQ(PollKey(t.m), std::string("\0\x03", 2));
  // The tenth poll finds the queue empty, and the run goes on because the options do not end it
  // there.
  EXPECT_EQ(PollKey(t.m), "");
  EXPECT_EQ(t.host.keys_left(), 0U);
}

// The end of redirected input counts as a normal end with error code 0, not as a fatal error. It
// is noticed by the poll after the last byte, and the picture is already closed when ProgramEnd
// reaches the caller.
TEST(ConsoleRedirection, InputIsReadByteByByteAndItsEndEndsTheProgram) {
  auto options = TestMachine::NoKeysOptions();
  options.redirected_input = "2";
  TestMachine t(options);
  EXPECT_EQ(PollKey(t.m), "2");
  const ProgramEnd end = testing::ExpectProgramEnd([&] { PollKey(t.m); });
  EXPECT_EQ(end.reason, ProgramEnd::Reason::kEndProgram);
  EXPECT_EQ(end.error_code, 0);
  EXPECT_FALSE(t.host.picture_open());
}

TEST(ConsoleRedirection, OutputGetsTheBytesWithCrLfAndTheScreenStaysBlank) {
  auto options = TestMachine::NoKeysOptions();
  options.output_redirected = true;
  TestMachine t(options);
  // This moves the screen's cursor only and sends nothing to the output, which keeps a column of
  // its own. Its position must be unchanged at the end of the test.
  SetCursor(t.m, 3, 5);
  PrintText(t.m, "W\x81rfel", true);
  // The line end before this put the output back at column 1, so four blanks lead to column 5.
  // Counted from the screen's cursor, already at column 5, there would be none.
  PrintTab(t.m, 5);
  PrintText(t.m, "a\nb\rc");
  // The bell goes out as a byte in its place in the text, and the host's own bell stays silent.
  Beep(t.m);
  PrintText(t.m, "", true);
  EXPECT_EQ(t.host.output(), "W\x81rfel\r\n    a\r\nb\r\nc\a\r\n");
  EXPECT_EQ(t.host.bells(), 0);
  EXPECT_EQ(testing::CountColour(t.m.console.Pixels, 0), kScreenWidth * kScreenHeight);
  EXPECT_EQ(t.m.console.CursorRow, 3);
  EXPECT_EQ(t.m.console.CursorColumn, 5);
}

// With the screen's cursor at rest, only the output's own column can decide the fit. 78 characters
// and 3 more would pass 80, so a line end goes out before abc.
TEST(ConsoleRedirection, OutputColumnsCountForFitAndTab) {
  auto options = TestMachine::NoKeysOptions();
  options.output_redirected = true;
  TestMachine t(options);
  PrintText(t.m, std::string(78, '.'));
  PrintText(t.m, "abc");  // does not fit in the three columns left
  PrintTab(t.m, 2);       // already behind column 2: a line end first
  // The single blank at the end takes the new line from column 1 to column 2.
  EXPECT_EQ(t.host.output(), std::string(78, '.') + "\r\nabc\r\n ");
}

}  // namespace
}  // namespace augensumme
