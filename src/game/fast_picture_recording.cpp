// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/fast_picture_recording.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/throw_display.h"
#include "services/machine.h"
#include "services/number_text.h"

namespace augensumme {
namespace {

// Where the pictures that may be written anywhere are recorded.
constexpr BoardPoint kAnywhere{320, 240};

// A picture's pixels on a grid around its origin: colour, or -1 where it sets none.
class Grid {
 public:
  // Both coordinates must lie from -64 to 64, since Index checks nothing: x = 65 would land on x =
  // -64 of the next row. Only the value, marker and count pictures become grids; the board's steps
  // are recorded from the screen's corner and would not fit.
  static constexpr std::int32_t kReach = 64;
  static constexpr std::int32_t kSide = 2 * kReach + 1;

  // `k` runs through the pixels of all segments without a restart and also counts those with mask
  // 0, because colours and masks lie packed in segment order. Colours must stay below 128, or the
  // signed cell would turn negative and read as "sets none".
  explicit Grid(const RecordedPicture& p) : cells_(static_cast<std::size_t>(kSide * kSide), -1) {
    std::size_t k = 0;
    for (std::size_t s = 0; s < p.segment_x.size(); ++s) {
      for (std::int32_t i = 0; i < p.segment_length[s]; ++i, ++k) {
        if (p.mask[k] != 0) {
          cells_[Index(p.segment_x[s] + i, p.segment_y[s])] =
              static_cast<std::int8_t>(p.colours[k]);
        }
      }
    }
  }
  int At(std::int32_t x, std::int32_t y) const { return cells_[Index(x, y)]; }

 private:
  // Row by row from the top left corner: the origin (0, 0) is cell 64 * 129 + 64 = 8320.
  static std::size_t Index(std::int32_t x, std::int32_t y) {
    return static_cast<std::size_t>((y + kReach) * kSide + x + kReach);
  }
  std::vector<std::int8_t> cells_;
};

// Eight: a word holds one pixel in each byte.
constexpr auto kWordPixels = static_cast<std::int32_t>(sizeof(std::uint64_t));

// `height` rows of `count` words of a picture's pixels from (left, top) on, and their masks, a
// word's rows one after the other (as FastPictureTables holds them): the first pixel the lowest
// byte, 0 and a mask of 0 where the picture sets none.
void AddWordRows(const Grid& grid, std::int32_t left, std::int32_t top, std::int32_t height,
                 std::size_t count, std::vector<std::uint64_t>& words,
                 std::vector<std::uint64_t>& masks) {
  // The word loop is the outer one, so the word `k` of row `r` is appended at k * height + r, the
  // order in which the tables are indexed.
  for (std::size_t k = 0; k < count; ++k) {
    for (std::int32_t y = top; y < top + height; ++y) {
      std::uint64_t word = 0;
      std::uint64_t mask = 0;
      // Runs from the last pixel to the first, so that pixel 0 is shifted in last and ends in the
      // lowest byte. Pixels 7, none, 3 followed by five unset ones give the word 0x030007 and the
      // mask 0xFF00FF; the mask tells an unset pixel from one of colour 0.
      for (std::int32_t i = kWordPixels - 1; i >= 0; --i) {
        const int colour = grid.At(left + kWordPixels * static_cast<std::int32_t>(k) + i, y);
        word = (word << 8) | static_cast<std::uint8_t>(colour < 0 ? 0 : colour);
        mask = (mask << 8) | (colour < 0 ? 0U : 0xFFU);
      }
      words.push_back(word);
      masks.push_back(mask);
    }
  }
}

// The value pictures as words of their rows (FastPictureTables::value_rows), and where each
// two of the same kind differ (value_changes). A change is left unknown where its differing
// pixels do not fit the words.
struct ValueWords {
  std::array<std::vector<std::uint64_t>, kValuePictures> rows;
  std::array<std::vector<std::uint64_t>, kValuePictures> masks;
  // Indexed [from][to]. An entry left at its default has no words, which tells the reader to write
  // the value whole.
  std::array<std::array<ValueChange, kValuePictures>, kValuePictures> changes{};
  std::int32_t top = 0;
  std::int32_t left = 0;
  std::int32_t height = 0;
};

// All values share one box of words, so that the same word and row mean the same pixels in the old
// and the new picture. The box is found first, then each picture is cut into words, then each
// ordered pair is compared on the grids.
ValueWords MakeValueWords(const std::array<RecordedPicture, kValuePictures>& values) {
  std::vector<Grid> grids;
  for (const RecordedPicture& value : values) grids.emplace_back(value);
  ValueWords w;
  std::int32_t bottom = values[0].max_y;
  std::int32_t right = values[0].max_x;
  w.top = values[0].min_y;
  for (const RecordedPicture& value : values) {
    w.top = std::min(w.top, value.min_y);
    bottom = std::max(bottom, value.max_y);
    right = std::max(right, value.max_x);
  }
  // The words end at the widest picture's last column.
  w.left = right + 1 - kWordPixels * static_cast<std::int32_t>(kValueRowWords);
  const std::int32_t height = bottom - w.top + 1;
  // A change marks its rows in 32 bits, so a higher box cannot be described. The height then stays
  // 0, with no words and no known changes.
  if (height > kMaxWordRows) return w;
  w.height = height;
  for (std::size_t n = 0; n < values.size(); ++n) {
    AddWordRows(grids[n], w.left, w.top, height, kValueRowWords, w.rows[n], w.masks[n]);
  }
  for (std::size_t from = 0; from < values.size(); ++from) {
    for (std::size_t to = 0; to < values.size(); ++to) {
      // A field shows dice or sums, never one after the other.
      if (from == to || IsDie(from) != IsDie(to)) continue;
      // The pixels that writing `to` over `from` changes: those `to` sets to another colour
      // or where `from` sets none.
      std::uint32_t rows = 0;
      // Both start outside the box on the wrong side, so that the first differing pixel sets them
      // both.
      std::int32_t first = right + 1;
      std::int32_t last = w.left - 1;
      for (std::int32_t y = w.top; y <= bottom; ++y) {
        for (std::int32_t x = values[to].min_x; x <= values[to].max_x; ++x) {
          const int now = grids[to].At(x, y);
          // A pixel that `to` leaves unset keeps its colour and is no change. One that only `from`
          // leaves unset counts as changed, as its colour on the screen is not known here.
          if (now >= 0 && now != grids[from].At(x, y)) {
            rows |= std::uint32_t{1} << (y - w.top);
            first = std::min(first, x);
            last = std::max(last, x);
          }
        }
      }
      // Pictures without a difference are left unknown too, as a change without words means just
      // that. The right side needs no check, since the box ends at the widest picture's last
      // column.
      if (rows == 0 || first < w.left) continue;
      ValueChange change;
      change.rows = rows;
      // With left = -17, first = -3 and last = 9, the offsets 14 and 26 fall into words 1 and 3:
      // first_word is 1 and words is 3.
      change.first_word = static_cast<std::uint8_t>((first - w.left) / kWordPixels);
      change.words =
          static_cast<std::uint8_t>((last - w.left) / kWordPixels - change.first_word + 1);
      // Whole words may be copied only if `to` sets each of their pixels in the changed rows; an
      // unset one would otherwise be overwritten with colour 0. Rows without a change are not
      // written and do not count.
      bool covered = true;
      for (std::int32_t y = w.top; y <= bottom; ++y) {
        if ((rows >> (y - w.top) & 1U) == 0) continue;
        const std::int32_t from_x = w.left + kWordPixels * change.first_word;
        for (std::int32_t x = from_x; x < from_x + kWordPixels * change.words; ++x) {
          covered = covered && grids[to].At(x, y) >= 0;
        }
      }
      change.masked = !covered;
      w.changes[from][to] = change;
    }
  }
  return w;
}

// The pictures as recorded, before they are packed.
struct RecordedFastPictures {
  std::array<RecordedPicture, kBoardSteps> board;
  RecordedPicture blank_field;
  RecordedPicture marker;
  RecordedPicture key_prompt;
  std::array<RecordedPicture, kValuePictures> values;
  std::array<std::vector<std::uint64_t>, kCells> cell_rows;
  std::int32_t number_top = 0;
  PenState number_pen;
  std::int16_t advance = 0;
};

RecordedFastPictures RecordAll() {
  PictureRecorder recorder;
  RecordedFastPictures p{};
  // The steps draw at fixed places, so they are recorded from origin (0, 0) and keep the screen's
  // coordinates.
  for (int step = 0; step < kBoardSteps; ++step) {
    p.board[static_cast<std::size_t>(step)] =
        recorder.Record([step](Machine& m) { DrawBoardStep(m, step); }, 0, 0, {0, kMenuForeground});
  }
  p.blank_field =
      recorder.Record([](Machine& m) { BlankField(m, kAnywhere); }, kAnywhere.x, kAnywhere.y);
  p.marker = recorder.Record([](Machine& m) { DrawMarkerAt(m, kAnywhere.x, kAnywhere.y); },
                             kAnywhere.x, kAnywhere.y);
  p.key_prompt = recorder.Record(DrawKeyPromptSign, kKeyPromptField.x, kKeyPromptField.y,
                                 {kKeyPromptScale, kMenuForeground});
  // Blanking and lettering go into one picture, so that writing it also clears what the field
  // showed before.
  const auto value_field = [&](std::int16_t value, std::int16_t ink) {
    return recorder.Record(
        [=](Machine& m) {
          BlankField(m, kAnywhere);
          LetterValue(m, kAnywhere, FormatNumber(value), ink);
        },
        kAnywhere.x, kAnywhere.y);
  };
  for (std::int16_t v = 1; v <= 12; ++v) {
    for (std::int16_t ink : {kDiceInk, kSumInk}) {
      // Gives -1 for pairs that no field shows, such as 1 in kSumInk or 7 in kDiceInk. The value 5
      // is recorded twice, as number 4 for a die and as 6 + 5 - 2 = 9 for a sum.
      const int number = ValueNumber(v, ink);
      if (number >= 0) p.values[static_cast<std::size_t>(number)] = value_field(v, ink);
    }
  }
  // A count of two characters, " d", for each character of kDigitCells as d.
  std::array<RecordedPicture, kCells> counts;
  for (std::size_t i = 0; i < kCells; ++i) {
    const std::string text{' ', kDigitCells[i]};
    counts[i] = recorder.Record([&](Machine& m) { LetterNumber(m, kAnywhere, kCountBlanks, text); },
                                kAnywhere.x, kAnywhere.y);
  }
  std::vector<Grid> grids;
  for (const RecordedPicture& count : counts) grids.emplace_back(count);
  // The text has two characters, so half of the pen's way is one character's advance. The count
  // with a blank as its digit stands for all here: every character must move the pen alike and
  // reach no higher than this picture's top.
  p.advance = static_cast<std::int16_t>(counts[0].pen_after.x / 2);
  p.number_pen = counts[0].pen_after;
  p.number_top = counts[0].min_y;
  for (std::size_t i = 0; i < kCells; ++i) {
    const Grid& grid = grids[i];
    for (std::int32_t y = p.number_top; y <= 0; ++y) {
      std::uint64_t row = 0;
      // From right to left, so that column 1 ends in the lowest byte. The advance must not exceed
      // the eight pixels of a word. No mask is kept, so blanks and lettering together must set
      // every pixel read: an unset one (-1) would go in as 0xFF.
      for (std::int32_t x = p.advance; x >= 1; --x) {
        row = (row << 8) | static_cast<std::uint8_t>(grid.At(x, y));
      }
      p.cell_rows[i].push_back(row);
    }
  }
  return p;
}

// Appends `p` to the store's arrays and says where it lies.
PictureEntry Pack(FastPictureStore& store, const RecordedPicture& p) {
  PictureEntry e;
  // The starts are the arrays' sizes before anything is appended, so they must be taken first.
  // Segments and pixels are counted apart, as one segment covers many pixels.
  e.first_segment = static_cast<std::uint32_t>(store.segment_x.size());
  e.segment_count = static_cast<std::uint32_t>(p.segment_x.size());
  e.first_pixel = static_cast<std::uint32_t>(store.colours.size());
  e.pixel_count = static_cast<std::uint32_t>(p.colours.size());
  e.min_x = static_cast<std::int16_t>(p.min_x);
  e.max_x = static_cast<std::int16_t>(p.max_x);
  e.min_y = static_cast<std::int16_t>(p.min_y);
  e.max_y = static_cast<std::int16_t>(p.max_y);
  const auto append = [](auto& to, const auto& from) {
    to.insert(to.end(), from.begin(), from.end());
  };
  append(store.segment_x, p.segment_x);
  append(store.segment_y, p.segment_y);
  append(store.segment_length, p.segment_length);
  append(store.segment_full, p.segment_full);
  append(store.colours, p.colours);
  append(store.masks, p.mask);
  // The pens that differ, each once.
  const PenState& pen = p.pen_after;
  // Compares field by field; a rotation is looked into only once both pens are known to have one.
  // A field added to PenState must be added here as well, or pens that differ in it alone would be
  // merged.
  const auto same = [&](const PenState& q) {
    return q.x == pen.x && q.y == pen.y && q.x_fraction == pen.x_fraction &&
           q.y_fraction == pen.y_fraction && q.scale == pen.scale &&
           q.blind_prefix == pen.blind_prefix && q.no_move_prefix == pen.no_move_prefix &&
           q.rotation.has_value() == pen.rotation.has_value() &&
           (!q.rotation ||
            (q.rotation->f1 == pen.rotation->f1 && q.rotation->f2 == pen.rotation->f2 &&
             q.rotation->f3 == pen.rotation->f3)) &&
           q.colour == pen.colour && q.clip.left == pen.clip.left && q.clip.top == pen.clip.top &&
           q.clip.right == pen.clip.right && q.clip.bottom == pen.clip.bottom;
  };
  const auto found = std::find_if(store.pens.begin(), store.pens.end(), same);
  // The index is taken before push_back, which may invalidate `found`. For a new pen it equals the
  // old size, the very place the pen then gets.
  e.pen = static_cast<std::uint16_t>(found - store.pens.begin());
  if (found == store.pens.end()) store.pens.push_back(pen);
  return e;
}

}  // namespace

// The spans point into this store's vectors, so call it only after the last picture is packed:
// appending later may move the arrays.
FastPictureTables FastPictureStore::View() const {
  FastPictureTables t = entries;
  t.segment_x = segment_x;
  t.segment_y = segment_y;
  t.segment_length = segment_length;
  t.segment_full = segment_full;
  t.colours = colours;
  t.masks = masks;
  t.pens = pens;
  for (std::size_t i = 0; i < kCells; ++i) t.cell_rows[i] = cell_rows[i];
  t.marker_rows = marker_rows;
  t.marker_masks = marker_masks;
  for (std::size_t i = 0; i < value_rows.size(); ++i) {
    t.value_rows[i] = value_rows[i];
    t.value_masks[i] = value_masks[i];
  }
  return t;
}

FastPictureStore RecordFastPictures(bool value_changes) {
  const RecordedFastPictures p = RecordAll();
  FastPictureStore store;
  // The initial pen first, which the pictures of changes keep.
  store.pens.push_back(PenState{});
  FastPictureTables& t = store.entries;
  for (std::size_t i = 0; i < p.board.size(); ++i) t.board[i] = Pack(store, p.board[i]);
  t.blank_field = Pack(store, p.blank_field);
  t.marker = Pack(store, p.marker);
  t.key_prompt = Pack(store, p.key_prompt);
  for (std::size_t i = 0; i < p.values.size(); ++i) t.values[i] = Pack(store, p.values[i]);
  {
    const RecordedPicture& marker = p.marker;
    const std::int32_t height = marker.max_y - marker.min_y + 1;
    // Rounds the width up to whole words: 8 columns give (7 + 8) / 8 = 1 word, 9 columns give 2.
    // Columns past the marker's edge get a mask of 0.
    const std::int32_t count = (marker.max_x - marker.min_x + kWordPixels) / kWordPixels;
    // An empty extent or one of more than 32 rows leaves the words out, and marker_words then
    // keeps its count of 0.
    if (value_changes && height > 0 && height <= kMaxWordRows) {
      AddWordRows(Grid(marker), marker.min_x, marker.min_y, height, static_cast<std::size_t>(count),
                  store.marker_rows, store.marker_masks);
      t.marker_words = {marker.min_x, marker.min_y, height, count};
    }
  }
  if (value_changes) {
    ValueWords words = MakeValueWords(p.values);
    store.value_rows = std::move(words.rows);
    store.value_masks = std::move(words.masks);
    t.value_changes = words.changes;
    // Set even when the values were too high for a row mask; the height of 0 then matches the
    // empty rows.
    t.value_words = {words.left, words.top, words.height,
                     static_cast<std::int32_t>(kValueRowWords)};
  }
  store.cell_rows = p.cell_rows;
  t.number_top = p.number_top;
  t.number_pen = p.number_pen;
  t.advance = p.advance;
  return store;
}

}  // namespace augensumme
