// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The ready pictures of the fast paths (game/fast_pictures.h) as constant tables. The build
// records them with the general drawing code (game/fast_picture_recording.h) and writes them
// out as a source file of the core (src/app/make_fast_pictures.cpp), so that no process pays
// for recording them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "game/board.h"
#include "services/draw_commands/ready_picture.h"
#include "services/pen.h"

namespace augensumme {

// The foreground colour the menu leaves, which the board's lines take.
inline constexpr std::uint8_t kMenuForeground = 7;
// The scale the lettering before the key-prompt sign leaves.
inline constexpr std::uint8_t kKeyPromptScale = 4;

// The characters of a count after its first: a blank where a shorter count has no digit.
inline constexpr std::string_view kDigitCells = " 0123456789";
inline constexpr std::size_t kCells = kDigitCells.size();

// The value fields' pictures: the dice 1 to 6 in kDiceInk, then the sums 2 to 12 in kSumInk.
inline constexpr int kValuePictures = 6 + 11;
constexpr int ValueNumber(std::int16_t value, std::int16_t ink) {
  if (ink == kDiceInk && value >= 1 && value <= 6) return value - 1;
  if (ink == kSumInk && value >= 2 && value <= 12) return 6 + value - 2;
  return -1;
}
constexpr bool IsDie(std::size_t number) {
  return number < 6;
}

// Where one picture lies in the tables' arrays: its segments, its pixels' colours and masks,
// its extent and the pen it leaves.
struct PictureEntry {
  std::uint32_t first_segment = 0;
  std::uint32_t segment_count = 0;
  std::uint32_t first_pixel = 0;
  std::uint32_t pixel_count = 0;
  std::int16_t min_x = 0, max_x = -1, min_y = 0, max_y = -1;
  std::uint16_t pen = 0;  // of pens; 0 is the initial pen, which the pictures of changes keep
};

// The words of a value field's row that a change from one value to another writes.
inline constexpr std::size_t kValueRowWords = 6;
// The rows that words of rows are written in at once: one for each bit of a mask of rows.
inline constexpr std::int32_t kMaxWordRows = 32;

// Where two values of a field differ, as words of their rows: every pixel that writing the new
// value's picture over the old one changes lies in words [first_word, first_word + words) of
// the rows whose bit is set in `rows` (bit r: row value_words.top + r). Where the new picture sets
// every pixel of those words they are copied whole, else (`masked`) under its mask. No words:
// not known so, and the value is written whole.
struct ValueChange {
  std::uint32_t rows = 0;
  std::uint8_t first_word = 0;
  std::uint8_t words = 0;
  bool masked = false;
};

// Where words of a picture's rows lie relative to its origin: `height` rows from `top`, each
// `count` words from column `left`.
struct WordBox {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t height = 0;
  std::int32_t count = 0;
};

struct FastPictureTables {
  // Every picture's segments, colours and masks, one picture after the other (a column of each
  // field of ReadyPicture: the download of the browser build compresses them best so).
  std::span<const std::int16_t> segment_x;
  std::span<const std::int16_t> segment_y;
  std::span<const std::uint16_t> segment_length;
  std::span<const std::uint8_t> segment_full;
  std::span<const std::uint8_t> colours;
  std::span<const std::uint8_t> masks;
  std::span<const PenState> pens;

  std::array<PictureEntry, kBoardSteps> board;
  PictureEntry blank_field;
  PictureEntry marker;
  // The marker as marker_words.count words of each of its rows from its extent's top left
  // corner, under their masks, laid out as value_rows and value_masks below; empty in the
  // browser build.
  std::span<const std::uint64_t> marker_rows;
  std::span<const std::uint64_t> marker_masks;
  WordBox marker_words;
  PictureEntry key_prompt;
  // A value field's pictures by number (ValueNumber).
  std::array<PictureEntry, kValuePictures> values;
  // The same pictures as whole words of their rows, for writing one value over another that
  // the field shows: [number][word * value_words.height + row] the eight pixels from column
  // value_words.left + 8 * word (the first pixel the lowest byte; 0 where the picture sets
  // none), rows from value_words.top; a word's rows lie together, as a change writes them.
  // Empty in the browser build, which writes a value whole.
  std::array<std::span<const std::uint64_t>, kValuePictures> value_rows;
  // The same words' masks: 0xFF where the picture sets a pixel, 0 where it keeps its colour.
  std::array<std::span<const std::uint64_t>, kValuePictures> value_masks;
  // [old][new]: the rows and words in which two values differ; unknown (no words) for a die
  // and a sum, which never follow each other in one field, and in the browser build.
  std::array<std::array<ValueChange, kValuePictures>, kValuePictures> value_changes;
  WordBox value_words;
  // [character][row]: the eight pixels a count shows for a character after its first, from
  // the column right of the character before's pen position to its own (the first pixel the
  // lowest byte), rows from number_top to the pen's row. A count is checked against them and
  // relettered with them, a digit that changes as its cell's rows that differ.
  std::array<std::span<const std::uint64_t>, kCells> cell_rows;
  std::int32_t number_top = 0;
  PenState number_pen;       // the pen a number's lettering leaves, x relative to its end
  std::int16_t advance = 0;  // pixels from one character to the next

  ReadyPicture Picture(const PictureEntry& e) const {
    return {segment_x.subspan(e.first_segment, e.segment_count),
            segment_y.subspan(e.first_segment, e.segment_count),
            segment_length.subspan(e.first_segment, e.segment_count),
            segment_full.subspan(e.first_segment, e.segment_count),
            colours.subspan(e.first_pixel, e.pixel_count),
            masks.subspan(e.first_pixel, e.pixel_count),
            e.min_x,
            e.max_x,
            e.min_y,
            e.max_y,
            pens[e.pen]};
  }
};

// The tables. In the core they are the source file the build made; the tool that makes that
// file takes a recording of its own.
const FastPictureTables& FastPictures();

}  // namespace augensumme
