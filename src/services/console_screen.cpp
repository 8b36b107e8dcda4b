// SPDX-License-Identifier: GPL-2.0-or-later
#include <algorithm>

#include "services/console.h"
#include "services/console_screen.h"
#include "services/default_palette.h"
#include "services/fatal_error.h"
#include "services/machine.h"
#include "services/pen.h"

namespace augensumme {

void SetGraphicsMode(Machine& m) {
  Console& c = m.console;
  // While graphics mode is on, a further call changes nothing: picture, cursor and colours stay as
  // they are.
  if (c.graphics_mode) return;
  if (!m.host.OpenPicture(c.Pixels, DefaultPalette)) ReportFatalError(m, kErrorIllegalCall);
  c.Pixels.FillRows(0, kScreenHeight, 0);
  c.LineWidth = 80;
  c.ScrollTop = 1;
  c.ScrollBottom = 29;
  c.LastRow = 30;
  c.CursorRow = 1;
  c.CursorColumn = 1;
  c.ForegroundColour = 15;
  c.BackgroundColour = 0;
  // Set only after the picture is open and the defaults are in place; ExecuteDrawCommands refuses
  // to run without it.
  c.graphics_mode = true;
  ResetDrawingState(m);
}

void ClearScreen(Machine& m) {
  Console& c = m.console;
  // Rows 1-29, row 30 and the clip rectangle (the whole screen) all end up in colour 0.
  c.Pixels.FillRows(0, kScreenHeight, c.BackgroundColour);
  ResetDrawingState(m);
  // Only the cursor moves: the text colours and the scroll area keep their values.
  c.CursorRow = c.ScrollTop;
  c.CursorColumn = 1;
}

bool IsGraphicsMode(const Machine& m) {
  return m.console.graphics_mode;
}

}  // namespace augensumme
