// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/fast_pictures.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

#include "game/fast_picture_tables.h"
#include "services/console_screen.h"
#include "services/draw_commands/ready_picture.h"
#include "services/machine.h"

namespace augensumme {
namespace {

// Positions of the longest number text handled here, with a spare one for the blanks after it.
constexpr std::size_t kMaxCells = 8;

// The index of `c` in kDigitCells, or kCells.
constexpr std::size_t CellOf(char c) {
  if (c == ' ') return 0;
  if (c >= '0' && c <= '9') return static_cast<std::size_t>(c - '0') + 1;
  return kCells;
}
static_assert(kDigitCells[CellOf('7')] == '7');

constexpr auto kWordPixels = static_cast<std::int32_t>(sizeof(std::uint64_t));

// The pen as a picture drawn from (x, y) leaves it that leaves `after` relative to its origin.
void TakePenOf(Machine& m, const PenState& after, std::int32_t x, std::int32_t y) {
  TakePenKeepingClip(m.pen, after, static_cast<std::int16_t>(x + after.x),
                     static_cast<std::int16_t>(y + after.y));
}

// [old][new]: the rows of a cell (bit r: row number_top + r) in which two of its characters
// differ, from the tables' cell rows.
const std::array<std::array<std::uint32_t, kCells>, kCells>& DigitRows() {
  static const auto kRows = [] {
    const FastPictureTables& p = FastPictures();
    std::array<std::array<std::uint32_t, kCells>, kCells> rows{};
    for (std::size_t a = 0; a < kCells; ++a) {
      for (std::size_t b = 0; b < kCells; ++b) {
        for (std::size_t r = 0; r < p.cell_rows[a].size() && r < std::size_t{kMaxWordRows}; ++r) {
          if (p.cell_rows[a][r] != p.cell_rows[b][r]) rows[a][b] |= std::uint32_t{1} << r;
        }
      }
    }
    return rows;
  }();
  return kRows;
}

// Whether a label of `cells` characters after its first lies on the screen up to the column
// before `cut_x`, each cell a word of each of its rows, and no more rows than DigitRows holds.
bool LabelFits(const FastPictureTables& p, BoardPoint at, std::size_t cells, std::int32_t cut_x) {
  const std::int32_t right =
      std::min(at.x + p.advance * static_cast<std::int32_t>(cells), cut_x - 1);
  return p.advance == sizeof(std::uint64_t) && 1 - p.number_top <= kMaxWordRows && at.x >= 0 &&
         right < kScreenWidth && at.y + p.number_top >= 0 && at.y < kScreenHeight;
}

// Whether the label at `at`, where LabelFits, shows exactly what lettering `text` over its
// blanks leaves there, `cells` characters from the first one's start: its column at.x blank,
// then each character's eight columns, up to the column before `cut_x`.
bool ShowsNumber(const Machine& m, const FastPictureTables& p, BoardPoint at,
                 const std::array<std::size_t, kMaxCells>& shown, std::size_t cells,
                 std::int32_t cut_x) {
  // The cells wholly left of the cut, compared a word at a time, and the one the cut may
  // shorten, compared under a mask of its columns left of the cut (the first pixel is the
  // lowest byte, as in cell_rows).
  std::size_t whole = 0;
  std::size_t cut_columns = 0;
  for (std::size_t k = 1; k <= cells; ++k) {
    const std::int32_t first = at.x + p.advance * static_cast<std::int32_t>(k - 1) + 1;
    const std::int32_t left = std::clamp(cut_x - first, 0, std::int32_t{p.advance});
    if (left == p.advance) {
      whole = k;
    } else {
      cut_columns = static_cast<std::size_t>(left);
      break;
    }
  }
  const std::uint64_t cut_mask = (std::uint64_t{1} << (8 * cut_columns)) - 1;
  // Cell by cell, each down its rows: the blank column, then each cell a word a row.
  const PixelStore& store = m.console.Pixels;
  const std::uint8_t* const start = &store.pixels[PixelStore::Offset(at.x, at.y + p.number_top)];
  const auto rows = static_cast<std::size_t>(1 - p.number_top);
  std::uint64_t differ = 0;
  for (std::size_t row = 0; row < rows; ++row) differ |= start[row * kScreenWidth];
  for (std::size_t k = 1; k <= whole; ++k) {
    const std::uint64_t* const expected = p.cell_rows[shown[k]].data();
    const std::uint8_t* const cell = start + 1 + (k - 1) * sizeof(std::uint64_t);
    for (std::size_t row = 0; row < rows; ++row) {
      std::uint64_t pixels = 0;
      std::memcpy(&pixels, cell + row * kScreenWidth, sizeof(std::uint64_t));
      differ |= pixels ^ expected[row];
    }
  }
  if (cut_columns != 0) {
    const std::uint64_t* const expected = p.cell_rows[shown[whole + 1]].data();
    const std::uint8_t* const cell = start + 1 + whole * sizeof(std::uint64_t);
    for (std::size_t row = 0; row < rows; ++row) {
      std::uint64_t pixels = 0;
      for (std::size_t i = 0; i < cut_columns; ++i) {
        pixels |= std::uint64_t{cell[row * kScreenWidth + i]} << (8 * i);
      }
      differ |= (pixels ^ expected[row]) & cut_mask;
    }
  }
  return differ == 0;
}

// The words of `change` from the value numbered `after`, with the field at `field`; false, with
// nothing written, where a turn angle is in force or they would leave the clip rectangle.
bool WriteValueChange(Machine& m, const FastPictureTables& p, const ValueChange& change,
                      std::size_t after, BoardPoint field) {
  if (m.pen.rotation) return false;
  if (change.rows == 0) return true;
  const WordBox& box = p.value_words;
  const std::int32_t left = field.x + box.left + kWordPixels * change.first_word;
  const std::int32_t right = left + kWordPixels * change.words - 1;
  const std::int32_t top = field.y + box.top;
  const std::int32_t first_row = top + std::countr_zero(change.rows);
  const std::int32_t last_row = top + kMaxWordRows - 1 - std::countl_zero(change.rows);
  const ClipRectangle& clip = m.pen.clip;
  if (left < clip.left || right > clip.right || first_row < clip.top || last_row > clip.bottom) {
    return false;
  }
  const std::size_t first =
      static_cast<std::size_t>(change.first_word) * static_cast<std::size_t>(box.height);
  const std::uint64_t* masks = change.masked ? p.value_masks[after].data() + first : nullptr;
  m.console.Pixels.WriteWordRows(left, top, change.rows, p.value_rows[after].data() + first, masks,
                                 static_cast<std::size_t>(box.height), change.words);
  return true;
}

}  // namespace

bool FastPathsOn(const Machine& m) {
  return m.fast_paths && IsGraphicsMode(m);
}

bool WriteBoardStep(Machine& m, int step) {
  if (!FastPathsOn(m) || m.console.ForegroundColour != kMenuForeground) return false;
  const FastPictureTables& p = FastPictures();
  // Written without a look at what it covers: the board comes on a cleared screen, where
  // nearly all of it changes a pixel.
  const ReadyPicture board = p.Picture(p.board[static_cast<std::size_t>(step)]);
  if (!WritePictureSegments(m, board, 0, 0, false)) return false;
  TakePenOf(m, board, 0, 0);
  return true;
}

bool WriteBlankField(Machine& m, BoardPoint field) {
  const FastPictureTables& p = FastPictures();
  return FastPathsOn(m) && WriteReadyPicture(m, p.Picture(p.blank_field), field.x, field.y);
}

bool WriteMarker(Machine& m, std::int16_t x, std::int16_t y) {
  if (!FastPathsOn(m)) return false;
  const FastPictureTables& p = FastPictures();
  // As words of its rows where they lie inside the clip rectangle, else as its segments.
  const WordBox& box = p.marker_words;
  const std::int32_t left = x + box.left;
  const std::int32_t top = y + box.top;
  const ClipRectangle& clip = m.pen.clip;
  if (!p.marker_rows.empty() && !m.pen.rotation && left >= clip.left &&
      left + kWordPixels * box.count - 1 <= clip.right && top >= clip.top &&
      top + box.height - 1 <= clip.bottom) {
    const std::uint32_t rows =
        box.height == kMaxWordRows ? ~std::uint32_t{0} : (std::uint32_t{1} << box.height) - 1;
    m.console.Pixels.WriteWordRows(left, top, rows, p.marker_rows.data(), p.marker_masks.data(),
                                   static_cast<std::size_t>(box.height), box.count);
    TakePenOf(m, p.pens[p.marker.pen], x, y);
    return true;
  }
  return WriteReadyPicture(m, p.Picture(p.marker), x, y);
}

bool WriteKeyPromptSign(Machine& m) {
  return FastPathsOn(m) && m.pen.scale == kKeyPromptScale &&
         WriteReadyPicture(m, FastPictures().Picture(FastPictures().key_prompt), kKeyPromptField.x,
                           kKeyPromptField.y);
}

bool WriteValueField(Machine& m, BoardPoint field, std::int16_t value, std::int16_t ink,
                     bool kept) {
  const int number = ValueNumber(value, ink);
  if (!FastPathsOn(m) || number < 0) return false;
  const FastPictureTables& p = FastPictures();
  PictureMemory* memory = nullptr;
  for (PictureMemory& slot : m.value_fields) {
    if (slot.picture >= 0 && slot.x == field.x && slot.y == field.y) memory = &slot;
  }
  if (memory == nullptr) {
    for (PictureMemory& slot : m.value_fields) {
      if (slot.picture < 0 && memory == nullptr) memory = &slot;
    }
  }
  if (memory != nullptr && memory->picture >= 0) {
    const auto before = static_cast<std::size_t>(memory->picture);
    const auto after = static_cast<std::size_t>(number);
    const ValueChange& change = p.value_changes[before][after];
    // The same value again changes nothing; two values always differ somewhere, so a change
    // without words is one the tables leave out.
    const bool changes_known = before == after || change.words > 0;
    if (changes_known &&
        (kept ||
         StillShows(m, *memory, p.Picture(p.values[before]), memory->picture, field.x, field.y)) &&
        WriteValueChange(m, p, change, after, field)) {
      TakePenOf(m, p.pens[p.values[after].pen], field.x, field.y);
      Remember(m, *memory, number, field.x, field.y);
      return true;
    }
  }
  const ReadyPicture picture = p.Picture(p.values[static_cast<std::size_t>(number)]);
  if (!WriteReadyPicture(m, picture, field.x, field.y)) return false;
  if (memory != nullptr) Remember(m, *memory, number, field.x, field.y);
  return true;
}

bool MarkerApartFromValueFields(std::int16_t x, std::int16_t y) {
  // The extent that any value takes in a field, relative to its origin.
  struct Extent {
    std::int32_t min_x, max_x, min_y, max_y;
  };
  static const Extent kValues = [] {
    const FastPictureTables& p = FastPictures();
    Extent e{p.values[0].min_x, p.values[0].max_x, p.values[0].min_y, p.values[0].max_y};
    for (const PictureEntry& value : p.values) {
      e = {std::min<std::int32_t>(e.min_x, value.min_x),
           std::max<std::int32_t>(e.max_x, value.max_x),
           std::min<std::int32_t>(e.min_y, value.min_y),
           std::max<std::int32_t>(e.max_y, value.max_y)};
    }
    return e;
  }();
  const PictureEntry& marker = FastPictures().marker;
  for (const BoardPoint field : {kDie1Field, kDie2Field, kSumField}) {
    const bool apart =
        x + marker.max_x < field.x + kValues.min_x || x + marker.min_x > field.x + kValues.max_x ||
        y + marker.max_y < field.y + kValues.min_y || y + marker.min_y > field.y + kValues.max_y;
    if (!apart) return false;
  }
  return true;
}

bool CountRowHolds(const Machine& m, const GameState& g) {
  return FastPathsOn(m) && g.ThrowCount > 1;
}

std::optional<std::int16_t> ShownThrowCount(const Machine& m, const GameState& g) {
  constexpr std::int16_t kLargest = std::numeric_limits<std::int16_t>::max();
  if (!FastPathsOn(m) || g.ThrowCount <= 1) return std::nullopt;
  if (g.ThrowCount == kLargest && g.throw_number > kLargest) return kLargest;
  return static_cast<std::int16_t>(g.ThrowCount - 1);
}

const ShownThrow* HeldThrow(const Machine& m) {
  const ShownThrow& shown = m.shown_throw;
  const bool held = FastPathsOn(m) && shown.version == m.console.Pixels.version;
  return held ? &shown : nullptr;
}

bool ReletterNumber(Machine& m, BoardPoint at, std::string_view blanks, std::string_view old_text,
                    std::string_view new_text, std::int32_t cut_x, bool shown) {
  if (!FastPathsOn(m) || m.pen.rotation || old_text.empty() || new_text.empty() ||
      old_text[0] != new_text[0] ||
      std::max(blanks.size(), old_text.size()) != std::max(blanks.size(), new_text.size())) {
    return false;
  }
  const std::size_t length = std::max(old_text.size(), new_text.size());
  const std::size_t cells = std::max(blanks.size(), length);
  if (cells >= kMaxCells) return false;
  const FastPictureTables& p = FastPictures();
  // The character of each position after the first, old and new; a blank past a text's end.
  std::array<std::size_t, kMaxCells> from{};
  std::array<std::size_t, kMaxCells> to{};
  for (std::size_t k = 1; k <= cells; ++k) {
    from[k] = CellOf(k < old_text.size() ? old_text[k] : ' ');
    to[k] = CellOf(k < new_text.size() ? new_text[k] : ' ');
    if (from[k] == kCells || to[k] == kCells) return false;
    // A digit that changes ends at its pen position, which must lie left of the cut.
    if (from[k] != to[k] && at.x + p.advance * static_cast<std::int32_t>(k) >= cut_x) return false;
  }
  // The label lies wholly inside the clip rectangle, where lettering it writes every pixel of
  // its cells, and on the screen.
  const ClipRectangle& box = m.pen.clip;
  const std::int32_t right = at.x + p.advance * static_cast<std::int32_t>(cells);
  if (at.x < box.left || std::min(right, cut_x - 1) > box.right || at.y + p.number_top < box.top ||
      at.y > box.bottom) {
    return false;
  }
  if (!LabelFits(p, at, cells, cut_x) || (!shown && !ShowsNumber(m, p, at, from, cells, cut_x))) {
    return false;
  }
  // Each digit that changes as its cell's rows, where they differ from the old digit's: the
  // label shows the old one, so the other pixels written keep their colours.
  const std::array<std::array<std::uint32_t, kCells>, kCells>& differing = DigitRows();
  for (std::size_t k = 1; k < length; ++k) {
    if (from[k] == to[k]) continue;
    const std::int32_t x = at.x + p.advance * static_cast<std::int32_t>(k - 1) + 1;
    m.console.Pixels.WriteWordRows(x, at.y + p.number_top, differing[from[k]][to[k]],
                                   p.cell_rows[to[k]].data(), nullptr, 0, 1);
  }
  // The pen as lettering the new text leaves it, at its end.
  TakePenKeepingClip(
      m.pen, p.number_pen,
      static_cast<std::int16_t>(at.x + p.advance * static_cast<std::int32_t>(new_text.size())),
      static_cast<std::int16_t>(at.y + p.number_pen.y));
  return true;
}

}  // namespace augensumme
