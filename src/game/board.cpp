// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/board.h"

#include "game/mode.h"
#include "lettering/plot_text.h"
#include "services/number_text.h"
#include "services/pen.h"

namespace augensumme {

void DrawBoard(Machine& m, Mode mode) {
  ModePause(m, mode, 2);
  PlotText(m, 30, 60, "W\x81rfel 1: ", "8", 15, 0);
  ModePause(m, mode, 1);
  PlotText(m, 30, 90, "W\x81rfel 2: ", "8", 15, 0);
  ModePause(m, mode, 1);
  PlotText(m, 78, 120, "Summe: ", "8", 14, 0);
  ModePause(m, mode, 1);

  for (std::int16_t i = 0; i <= 10; ++i) {
    PlotText(m, static_cast<std::int16_t>(SumLabelX + 50 * i), SumLabelY,
             FormatNumber(static_cast<std::int16_t>(i + 2)), "4", 12, 0);
  }
  // The axis and the column lines take the foreground colour the menu left (7).
  DrawLine(m, SumLabelX - 20, SumLabelY - 20, SumLabelX + 530, SumLabelY - 20);
  for (std::int16_t i = 0; i <= 11; ++i) {
    const auto x = static_cast<std::int16_t>(SumLabelX - 20 + 50 * i);
    DrawLine(m, x, SumLabelY - 20, x, SumLabelY - 230);
  }
  PlotText(m, 15, SumLabelY, "Summe", "4", 12, 0);
  PlotText(m, 15, SumLabelY + 20, "Anzahl", "4", 7, 0);
  PlotText(m, 15, SumLabelY + 50, "Anzahl W\x81rfe:", "4", 7, 0);
  ModePause(m, mode, 1);
  PlotText(m, 470, 45, "Abbruch mit Esc", "4", 7, 0);
}

}  // namespace augensumme
