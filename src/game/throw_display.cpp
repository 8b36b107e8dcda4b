// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/throw_display.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "game/fast_pictures.h"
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

void Blank(Machine& m, BoardPoint field) {
  if (!WriteBlankField(m, field)) BlankField(m, field);
}

// A value field blanked and lettered at once, where no pause comes in between; whether it went
// as a ready picture. `kept`: the field shows the one last written there.
bool ShowValue(Machine& m, BoardPoint field, std::int16_t value, std::int16_t ink, bool kept) {
  if (WriteValueField(m, field, value, ink, kept)) return true;
  BlankField(m, field);
  LetterValue(m, field, FormatNumber(value), ink);
  return false;
}

// The c-th marker of a sum: rows of three from the bottom of its column, 15 pixels apart.
// Whether it lies apart from the value fields.
bool DrawMarker(Machine& m, std::int16_t sum, float count) {
  const auto position_in_row = static_cast<std::int32_t>(count + 2.0F) % 3;
  const double row = std::floor((static_cast<double>(count) - 1.0) / 3.0);
  const std::int32_t x = ColumnX(sum) - 12 + 15 * position_in_row;
  const double y = kMarkerBaseY - 15.0 * row;
  // Far above the screen the marker's coordinates would wrap around in 16 bits and its strokes
  // would cross the whole picture; it is invisible there anyway, so it is left out.
  if (y - kMarkerHeight < std::numeric_limits<std::int16_t>::min()) return true;
  const auto x16 = static_cast<std::int16_t>(x);
  const auto y16 = static_cast<std::int16_t>(y);
  if (!WriteMarker(m, x16, y16)) DrawMarkerAt(m, x16, y16);
  return MarkerApartFromValueFields(x16, y16);
}

// The column from which the label lettered after a sum's count writes again: the next sum's
// count, or the screen's edge, where the last count is clipped.
std::int32_t CountCut(std::int16_t sum) {
  return sum < 12 ? CountLabel(static_cast<std::int16_t>(sum + 1)).x : kScreenWidth;
}

// A number lettered over its blanks: from the text it showed before, when that is known (and
// `shown`, when it is known to show without a look), or from an empty place, as on the board's
// first throw.
void ShowNumber(Machine& m, BoardPoint at, std::string_view blanks, const std::string* before,
                const std::string& text, std::int32_t cut_x = kScreenWidth, bool shown = false) {
  if (before != nullptr && ReletterNumber(m, at, blanks, *before, text, cut_x, shown)) return;
  if (ReletterNumber(m, at, blanks, " ", text, cut_x)) return;
  LetterNumber(m, at, blanks, text);
}

// Shows the counts and the throw counter, and brings the record of what they show up to date.
// On entry it holds what the labels show, where that is known; their texts are taken from it
// rather than formatted again.
void ShowCounts(Machine& m, const GameState& g, ShownThrow& record) {
  const SumTally& counts = g.SumCounts;
  // Only the thrown sum's count changed. Where it cannot be relettered digit by digit (a count
  // that gains a digit may reach into the next label), every count is lettered again in order.
  bool counts_shown = false;
  if (CountRowHolds(m, g)) {
    const std::int16_t s = g.DiceSum;
    const auto index = static_cast<std::size_t>(s - 2);
    const bool known = record.counts && (*record.counts)[index] == counts[s] - 1.0F;
    std::string text = FormatNumber(counts[s]);
    const std::string formatted = known ? std::string() : FormatNumber(counts[s] - 1.0F);
    const std::string& before = known ? record.count_texts[index] : formatted;
    counts_shown = ReletterNumber(m, CountLabel(s), kCountBlanks, before, text, CountCut(s), known);
    // The other labels show what they showed.
    if (counts_shown && record.counts) {
      (*record.counts)[index] = counts[s];
      record.count_texts[index] = std::move(text);
    }
    if (!counts_shown) record.counts.reset();
  }
  for (std::int16_t s = 2; s <= 12 && !counts_shown; ++s) {
    std::string& text = record.count_texts[static_cast<std::size_t>(s - 2)];
    text = FormatNumber(counts[s]);
    ShowNumber(m, CountLabel(s), kCountBlanks, nullptr, text, CountCut(s));
    if (s == 12) record.counts = counts.counts;
  }
  const std::optional<std::int16_t> shown = ShownThrowCount(m, g);
  const bool known = shown && record.throw_counter == shown;
  const std::string formatted = shown && !known ? FormatNumber(*shown) : std::string();
  const std::string& before = known ? record.throw_counter_text : formatted;
  std::string text = FormatNumber(g.ThrowCount);
  ShowNumber(m, kThrowCounter, kThrowCounterBlanks, shown ? &before : nullptr, text, kScreenWidth,
             known);
  record.throw_counter = g.ThrowCount;
  record.throw_counter_text = std::move(text);
}

}  // namespace

void BlankField(Machine& m, BoardPoint field) {
  PlotPoint(m, field.x, field.y, 0);
  ExecuteDrawCommands(m, ValueEraser);
}

void LetterValue(Machine& m, BoardPoint field, std::string_view text, std::int16_t ink) {
  PlotText(m, field.x, field.y, text, "8", ink, 0);
}

void DrawMarkerAt(Machine& m, std::int16_t x, std::int16_t y) {
  PlotPoint(m, x, y, 5);
  ExecuteDrawCommands(m, MarkerShape);
}

void DrawKeyPromptSign(Machine& m) {
  PlotPoint(m, kKeyPromptField.x, kKeyPromptField.y, 0);
  ExecuteDrawCommands(m, KeyPromptShape);
}

void LetterNumber(Machine& m, BoardPoint at, std::string_view blanks, std::string_view text) {
  PlotText(m, at.x, at.y, blanks, "4", kCountInk, 0);
  PlotText(m, at.x, at.y, text, "4", kCountInk, 0);
}

void ShowThrow(Machine& m, const GameState& g) {
  const Mode mode = ModeOf(g);
  // What the throw before left, where it still shows: the record stays true of the picture
  // while the picture's version does. It is brought up to date in place as the fields are
  // written, and holds again at the end.
  const bool held = HeldThrow(m) != nullptr;
  ShownThrow& record = m.shown_throw;
  const bool prompt_blank = held && record.key_prompt_blank;
  const bool values_kept = held && record.value_fields_kept;
  record.version.reset();
  record.key_prompt_blank = false;
  record.value_fields_kept = false;
  if (!held) {
    record.counts.reset();
    record.throw_counter.reset();
  }
  if (Pauses(mode)) {
    for (BoardPoint field : {kDie1Field, kDie2Field, kSumField, kKeyPromptField}) {
      Blank(m, field);
    }
    ModePause(m, mode, 2);
    LetterValue(m, kDie1Field, FormatNumber(g.Die1), kDiceInk);
    ModePause(m, mode, 1);
    LetterValue(m, kDie2Field, FormatNumber(g.Die2), kDiceInk);
    ModePause(m, mode, 1);
    LetterValue(m, kSumField, FormatNumber(g.DiceSum), kSumInk);
    ModePause(m, mode, 1);
  } else {
    // Without pauses nothing shows between the steps, and the four fields lie apart: each
    // field is blanked and lettered in one, the sign's place first, so that the pen ends as
    // the sum's lettering leaves it. The sign's place stays blank where no sign has come
    // since its last blank.
    if (prompt_blank && !m.pen.rotation) {
      record.key_prompt_blank = true;
    } else if (WriteBlankField(m, kKeyPromptField)) {
      record.key_prompt_blank = true;
    } else {
      BlankField(m, kKeyPromptField);
    }
    // The three value fields lie apart, so that writing one keeps the others.
    bool kept = ShowValue(m, kDie1Field, g.Die1, kDiceInk, values_kept);
    kept = ShowValue(m, kDie2Field, g.Die2, kDiceInk, values_kept) && kept;
    kept = ShowValue(m, kSumField, g.DiceSum, kSumInk, values_kept) && kept;
    record.value_fields_kept = kept;
  }
  const bool marker_apart = DrawMarker(m, g.DiceSum, g.SumCounts[g.DiceSum]);
  record.value_fields_kept = record.value_fields_kept && marker_apart;
  ModePause(m, mode, 1);
  ShowCounts(m, g, record);
  ModePause(m, mode, 1);
  if (PromptsForKeys(mode)) {
    ShowKeyPrompt(m);
    record.key_prompt_blank = false;
  }
  record.version = m.console.Pixels.version;
}

void ShowKeyPrompt(Machine& m) {
  if (!WriteKeyPromptSign(m)) DrawKeyPromptSign(m);
  Beep(m);
}

}  // namespace augensumme
