// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/throw_display.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "game/board.h"
#include "game/mode.h"
#include "game/shapes.h"
#include "lettering/plot_text.h"
#include "services/console_keys.h"
#include "services/draw_commands/execute.h"
#include "services/machine.h"
#include "services/number_text.h"
#include "services/pen.h"

namespace augensumme {
namespace {

// The marker reaches 10 pixels above its reference point.
constexpr std::int32_t kMarkerHeight = 10;

void BlankField(Machine& m, BoardPoint at) {
  PlotPoint(m, at.x, at.y, 0);
  ExecuteDrawCommands(m, ValueEraser);
}

// The c-th marker of a sum: rows of three from the bottom of its column, 15 pixels apart.
void DrawMarker(Machine& m, std::int16_t sum, float count) {
  const auto position_in_row = static_cast<std::int32_t>(count + 2.0F) % 3;
  const double row = std::floor((static_cast<double>(count) - 1.0) / 3.0);
  const std::int32_t x = ColumnX(sum) - 12 + 15 * position_in_row;
  const double y = kMarkerBaseY - 15.0 * row;
  // Far above the screen the marker's coordinates would wrap around in 16 bits and its strokes
  // would cross the whole picture; it is invisible there anyway, so it is left out.
  if (y - kMarkerHeight < std::numeric_limits<std::int16_t>::min()) return;
  PlotPoint(m, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 5);
  ExecuteDrawCommands(m, MarkerShape);
}

// Lettering of up to six characters stays inside its own column (50 pixels from one label to
// the next); a longer count reaches into the next label, and then the order of lettering
// decides what shows.
constexpr float kFirstOverlongCount = 100000.0F;

// Whether the count row already shows this throw's counts, except for the thrown sum's:
// the throw before on this board lettered it, and nothing else writes there. Relettering an
// unchanged label writes the pixels it already has.
bool CountRowKept(const Machine& m, const GameState& g) {
  if (m.plain_drawing || g.ThrowCount <= 1) return false;
  for (std::int16_t s = 2; s <= 12; ++s) {
    if (g.SumCounts[s] >= kFirstOverlongCount) return false;
  }
  return true;
}

}  // namespace

void ShowThrow(Machine& m, const GameState& g) {
  const Mode mode = ModeOf(g);
  const SumTally& counts = g.SumCounts;
  for (BoardPoint field : {kDie1Field, kDie2Field, kSumField, kKeyPromptField}) {
    BlankField(m, field);
  }
  ModePause(m, mode, 2);
  PlotText(m, kDie1Field.x, kDie1Field.y, FormatNumber(g.Die1), "8", 11, 0);
  ModePause(m, mode, 1);
  PlotText(m, kDie2Field.x, kDie2Field.y, FormatNumber(g.Die2), "8", 11, 0);
  ModePause(m, mode, 1);
  PlotText(m, kSumField.x, kSumField.y, FormatNumber(g.DiceSum), "8", 12, 0);
  ModePause(m, mode, 1);
  DrawMarker(m, g.DiceSum, counts[g.DiceSum]);
  ModePause(m, mode, 1);
  const bool row_kept = CountRowKept(m, g);
  for (std::int16_t s = 2; s <= 12; ++s) {
    if (row_kept && s != g.DiceSum) continue;
    const BoardPoint label = CountLabel(s);
    PlotText(m, label.x, label.y, "   ", "4", 7, 0);
    PlotText(m, label.x, label.y, FormatNumber(counts[s]), "4", 7, 0);
  }
  PlotText(m, kThrowCounter.x, kThrowCounter.y, "    ", "4", 7, 0);
  PlotText(m, kThrowCounter.x, kThrowCounter.y, FormatNumber(g.ThrowCount), "4", 7, 0);
  ModePause(m, mode, 1);
  if (PromptsForKeys(mode)) ShowKeyPrompt(m);
}

void ShowKeyPrompt(Machine& m) {
  PlotPoint(m, kKeyPromptField.x, kKeyPromptField.y, 0);
  ExecuteDrawCommands(m, KeyPromptShape);
  Beep(m);
}

}  // namespace augensumme
