// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The program's fast paths. The program draws a fixed set of texts and shapes, so their
// pictures are recorded at build time, with the general drawing code, on a scratch machine
// (game/fast_picture_tables.h), and written in place of that code
// (services/draw_commands/ready_picture.h). Every string
// that is not among them goes through the general interpreter. Each function writes its
// picture and returns true, or returns false and writes nothing, and the caller draws the
// literal way; none of them applies while a turn angle is in force or where its picture would
// leave the screen.
//
// The fast paths, and the tests (tests/test_fast_pictures.cpp) that compare each with the
// literal way over every case it takes:
//
// - WriteBoardStep, each step of DrawBoard: FastPictures.BoardStepsAsTheLiteralWay.
// - WriteBlankField, WriteMarker, WriteKeyPromptSign: FastPictures.ShapesAsTheLiteralWay.
// - WriteValueField, a value field blanked and lettered in one, every value after every value
//   before it: FastPictures.ValueFieldsAsTheLiteralWay.
// - ReletterNumber, a count or the throw counter from its old text to its new one, digit by
//   digit, every pair of digits: FastPictures.DigitChangesAsTheLiteralWay. CountRowHolds and
//   ShownThrowCount say when the old text shows, HeldThrow when that is known without a look.
// - The key-prompt field's blank, left out where HeldThrow says it shows: FastDrawing.*.
//
// Besides, FastDrawing.* (tests/test_fast_drawing.cpp) runs whole sessions both ways, with
// `Machine::fast_paths` on and off, and compares the picture at every key wait and pause step,
// and the goldens (tests/golden) hold the pictures themselves.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/board.h"
#include "game/game_state.h"
#include "host/picture.h"

namespace augensumme {

struct Machine;
struct ShownThrow;

// Whether the fast paths may be taken: the one place that reads `Machine::fast_paths`.
bool FastPathsOn(const Machine& m);

// Step `step` of DrawBoard, for the foreground colour (7) the menu leaves.
bool WriteBoardStep(Machine& m, int step);

bool WriteBlankField(Machine& m, BoardPoint field);
bool WriteMarker(Machine& m, std::int16_t x, std::int16_t y);
// At the scale 4 that the lettering before the sign leaves.
bool WriteKeyPromptSign(Machine& m);

// The field blanked and `value` lettered in `ink` (a die in kDiceInk, a sum in kSumInk). With
// `kept` the caller knows that the field shows the picture last written there (from HeldThrow);
// else the row versions must show that nothing has written into its rows since.
bool WriteValueField(Machine& m, BoardPoint field, std::int16_t value, std::int16_t ink,
                     bool kept = false);

// Whether the marker at (x, y) lies apart from the three value fields, which the markers of a
// sum thrown often climb into.
bool MarkerApartFromValueFields(std::int16_t x, std::int16_t y);

// Whether every count label shows the count the throw before on this board lettered: true
// after the board's first throw.
bool CountRowHolds(const Machine& m, const GameState& g);
// What the throw counter shows before this throw, where that is known: after the board's first
// throw ThrowCount - 1, and ThrowCount itself once the counter has stopped at its largest value
// (the true count, throw_number, has gone past it).
std::optional<std::int16_t> ShownThrowCount(const Machine& m, const GameState& g);

// What the last throw's display left on the board (Machine::shown_throw), where nothing has
// written into the picture since and the fast paths are on; else none. A throw's fields lie
// apart (FastPictures.FieldsOfAThrowLieApart), so that what one of them shows stays while the
// display writes the others.
const ShownThrow* HeldThrow(const Machine& m);

// LetterNumber(at, blanks, new_text) where the label shows LetterNumber(at, blanks, old_text)
// (" " for an empty place): only the digits that differ, each as the rows of its cell in which
// the two digits differ, written whole. Checks first that the label shows old_text, unless the
// caller knows so (`shown`, from HeldThrow); false,
// with nothing written, where it does not, where the label does not lie wholly inside the clip
// rectangle, where the two texts do not cover the same place, or where one holds a character
// other than a blank or a digit after its first. The columns from `cut_x` on are neither
// checked nor written: a count of six digits reaches there into the next count's label, which
// is lettered after it and writes them again; a digit that would change there is refused.
bool ReletterNumber(Machine& m, BoardPoint at, std::string_view blanks, std::string_view old_text,
                    std::string_view new_text, std::int32_t cut_x = kScreenWidth,
                    bool shown = false);

}  // namespace augensumme
