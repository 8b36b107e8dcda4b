// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/board.h"

#include "game/mode.h"
#include "host/cp437_text.h"
#include "lettering/plot_text.h"
#include "services/number_text.h"
#include "services/pen.h"

namespace augensumme {

void DrawBoard(Machine& m, Mode mode) {
  ModePause(m, mode, 2);
  PlotText(m, kDie1Label.x, kDie1Label.y, Cp437("Würfel 1: "), "8", 15, 0);
  ModePause(m, mode, 1);
  PlotText(m, kDie2Label.x, kDie2Label.y, Cp437("Würfel 2: "), "8", 15, 0);
  ModePause(m, mode, 1);
  PlotText(m, kSumLabel.x, kSumLabel.y, "Summe: ", "8", 14, 0);
  ModePause(m, mode, 1);

  for (std::int16_t sum = 2; sum <= 12; ++sum) {
    PlotText(m, ColumnX(sum), SumLabelY, FormatNumber(sum), "4", 12, 0);
  }
  // The axis and the column lines take the foreground colour the menu left (7).
  DrawLine(m, ColumnLineX(2), kAxisY, ColumnLineX(13), kAxisY);
  for (std::int16_t sum = 2; sum <= 13; ++sum) {
    DrawLine(m, ColumnLineX(sum), kAxisY, ColumnLineX(sum), kColumnTopY);
  }
  PlotText(m, kSumsCaption.x, kSumsCaption.y, "Summe", "4", 12, 0);
  PlotText(m, kCountsCaption.x, kCountsCaption.y, "Anzahl", "4", 7, 0);
  PlotText(m, kThrowsCaption.x, kThrowsCaption.y, Cp437("Anzahl Würfe:"), "4", 7, 0);
  ModePause(m, mode, 1);
  PlotText(m, kEscapeHint.x, kEscapeHint.y, "Abbruch mit Esc", "4", 7, 0);
}

}  // namespace augensumme
