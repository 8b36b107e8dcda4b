// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/board.h"

#include <array>

#include "game/fast_pictures.h"
#include "game/mode.h"
#include "host/cp437_text.h"
#include "lettering/plot_text.h"
#include "services/number_text.h"
#include "services/pen.h"

namespace augensumme {
namespace {

// Seconds of mode "1"'s pause before each step.
constexpr std::array<std::int16_t, kBoardSteps> kPauseBefore{2, 1, 1, 1, 1};

void DrawHistogram(Machine& m) {
  for (std::int16_t sum = 2; sum <= 12; ++sum) {
    PlotText(m, ColumnX(sum), SumLabelY, FormatNumber(sum), "4", 12, 0);
  }
  // The axis and the column lines take the foreground colour the menu left (7).
  DrawLine(m, ColumnLineX(2), kAxisY, ColumnLineX(13), kAxisY);
  // Eleven columns need twelve lines: 13 is no sum, but gives the right edge at x = 90 + 50 * 11 -
  // 20 = 620.
  for (std::int16_t sum = 2; sum <= 13; ++sum) {
    DrawLine(m, ColumnLineX(sum), kAxisY, ColumnLineX(sum), kColumnTopY);
  }
  PlotText(m, kSumsCaption.x, kSumsCaption.y, "Summe", "4", 12, 0);
  PlotText(m, kCountsCaption.x, kCountsCaption.y, "Anzahl", "4", 7, 0);
  PlotText(m, kThrowsCaption.x, kThrowsCaption.y, Cp437("Anzahl Würfe:"), "4", 7, 0);
}

}  // namespace

// The fast pictures are recorded by calling this for each step, so a step's drawing must depend on
// nothing but the step, the starting pen and the foreground colour. Calling WriteBoardStep from
// here would re-enter that recording.
void DrawBoardStep(Machine& m, int step) {
  switch (step) {
    case 0:
      PlotText(m, kDie1Label.x, kDie1Label.y, Cp437("Würfel 1: "), "8", 15, 0);
      break;
    case 1:
      PlotText(m, kDie2Label.x, kDie2Label.y, Cp437("Würfel 2: "), "8", 15, 0);
      break;
    case 2:
      PlotText(m, kSumLabel.x, kSumLabel.y, "Summe: ", "8", 14, 0);
      break;
    case 3:
      DrawHistogram(m);
      break;
    default:
      PlotText(m, kEscapeHint.x, kEscapeHint.y, "Abbruch mit Esc", "4", 7, 0);
      break;
  }
}

void DrawBoard(Machine& m, Mode mode) {
  for (int step = 0; step < kBoardSteps; ++step) {
    // The pause comes before the drawing, so mode "1" spends 2 + 1 + 1 + 1 + 1 = 6 seconds in
    // pauses.
    ModePause(m, mode, kPauseBefore[static_cast<std::size_t>(step)]);
    // The ready picture is refused when fast paths are off or the foreground is not 7; drawing the
    // step then takes its place.
    if (!WriteBoardStep(m, step)) DrawBoardStep(m, step);
  }
}

}  // namespace augensumme
