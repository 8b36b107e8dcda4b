// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

namespace augensumme {

struct Machine;
enum class Mode;

// Board constants; every position of the histogram, the count row and the throw counter
// derives from them and from the places below.
inline constexpr std::int16_t SumLabelX = 90;
inline constexpr std::int16_t SumLabelY = 360;
inline constexpr std::int16_t KeyPromptX = SumLabelX + 510;
inline constexpr std::int16_t KeyPromptY = SumLabelY + 70;

// A pen position on the board: where a text or a shape starts.
struct BoardPoint {
  std::int16_t x;
  std::int16_t y;
};

inline constexpr std::int16_t kColumnPitch = 50;

// x of column `sum`'s label and count, 2 <= sum <= 12; the column lies from ColumnX(sum) - 20
// to ColumnX(sum) + 30, between two column lines.
constexpr std::int16_t ColumnX(std::int16_t sum) {
  return static_cast<std::int16_t>(SumLabelX + kColumnPitch * (sum - 2));
}
// x of the column line left of column `sum`; ColumnLineX(13) is the line right of column 12.
constexpr std::int16_t ColumnLineX(std::int16_t sum) {
  return static_cast<std::int16_t>(ColumnX(sum) - 20);
}

// Rows (baselines) of the histogram and of what stands under it.
inline constexpr std::int16_t kAxisY = SumLabelY - 20;
inline constexpr std::int16_t kColumnTopY = SumLabelY - 230;
inline constexpr std::int16_t kCountRowY = SumLabelY + 20;
inline constexpr std::int16_t kThrowCounterY = SumLabelY + 50;
// The bottom row of markers: the first marker of a sum stands on it.
inline constexpr std::int16_t kMarkerBaseY = SumLabelY - 25;

// Rows of the three value fields: their labels and their values share the baseline.
inline constexpr std::int16_t kDie1Y = 60;
inline constexpr std::int16_t kDie2Y = 90;
inline constexpr std::int16_t kSumY = 120;
// The values are lettered from here; each label's last character is a blank ending there.
inline constexpr std::int16_t kValueX = 185;

// The labels of the board.
inline constexpr BoardPoint kDie1Label{30, kDie1Y};
inline constexpr BoardPoint kDie2Label{30, kDie2Y};
inline constexpr BoardPoint kSumLabel{78, kSumY};
inline constexpr std::int16_t kCaptionX = 15;
inline constexpr BoardPoint kSumsCaption{kCaptionX, SumLabelY};
inline constexpr BoardPoint kCountsCaption{kCaptionX, kCountRowY};
inline constexpr BoardPoint kThrowsCaption{kCaptionX, kThrowCounterY};
inline constexpr BoardPoint kEscapeHint{470, 45};

// The fields a throw changes.
inline constexpr BoardPoint kDie1Field{kValueX, kDie1Y};
inline constexpr BoardPoint kDie2Field{kValueX, kDie2Y};
inline constexpr BoardPoint kSumField{kValueX, kSumY};
inline constexpr BoardPoint kKeyPromptField{KeyPromptX, KeyPromptY};
inline constexpr BoardPoint kThrowCounter{120, kThrowCounterY};
constexpr BoardPoint CountLabel(std::int16_t sum) {
  return {ColumnX(sum), kCountRowY};
}

// How the fields are lettered: the values at double size, the counts and the throw counter at
// normal size, each blanked first with as many blanks as the text below says.
inline constexpr std::int16_t kDiceInk = 11;
inline constexpr std::int16_t kSumInk = 12;
inline constexpr std::int16_t kCountInk = 7;
inline constexpr std::string_view kCountBlanks = "   ";
inline constexpr std::string_view kThrowCounterBlanks = "    ";

// Draws everything on the board that does not change from throw to throw.
void DrawBoard(Machine& m, Mode mode);

// DrawBoard's steps, each after a pause of mode "1": the three value labels one by one, the
// histogram with its sums and captions, the Esc hint.
inline constexpr int kBoardSteps = 5;
void DrawBoardStep(Machine& m, int step);

}  // namespace augensumme
