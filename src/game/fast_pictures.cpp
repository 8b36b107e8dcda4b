// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/fast_pictures.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "game/throw_display.h"
#include "services/console_screen.h"
#include "services/draw_commands/ready_picture.h"
#include "services/machine.h"
#include "services/number_text.h"

namespace augensumme {
namespace {

// The foreground colour the menu leaves, which the board's lines take.
constexpr std::uint8_t kMenuForeground = 7;
// The scale the lettering before the key-prompt sign leaves.
constexpr std::uint8_t kKeyPromptScale = 4;
// The characters of a count after its first: a blank where a shorter count has no digit.
constexpr std::string_view kDigitCells = " 0123456789";
constexpr std::size_t kCells = kDigitCells.size();
// Positions of the longest number text handled here, with a spare one for the blanks after it.
constexpr std::size_t kMaxCells = 8;
// Where the pictures that may be written anywhere are recorded.
constexpr BoardPoint kAnywhere{320, 240};

// The index of `c` in kDigitCells, or kCells.
constexpr std::size_t CellOf(char c) {
  if (c == ' ') return 0;
  if (c >= '0' && c <= '9') return static_cast<std::size_t>(c - '0') + 1;
  return kCells;
}
static_assert(kDigitCells[CellOf('7')] == '7');

// The value fields' pictures: the dice 1 to 6 in kDiceInk, then the sums 2 to 12 in kSumInk.
constexpr int kValuePictures = 6 + 11;
constexpr int ValueNumber(std::int16_t value, std::int16_t ink) {
  if (ink == kDiceInk && value >= 1 && value <= 6) return value - 1;
  if (ink == kSumInk && value >= 2 && value <= 12) return 6 + value - 2;
  return -1;
}

constexpr bool IsDie(std::size_t number) {
  return number < 6;
}

using CellChanges = std::array<std::array<ReadyPicture, kCells>, kCells>;

struct FastPictures {
  std::array<ReadyPicture, kBoardSteps> board;
  ReadyPicture blank_field;
  ReadyPicture marker;
  ReadyPicture key_prompt;
  // A value field's pictures by number (ValueNumber), and [old][new] the pixels in which two
  // of them differ.
  std::array<ReadyPicture, kValuePictures> values;
  std::array<std::array<ReadyPicture, kValuePictures>, kValuePictures> value_changes;
  // [old][new] character of kDigitCells: the pixels of a count in which the two differ,
  // relative to the pen position the character is lettered from.
  CellChanges digit_changes;
  // [character][row]: the eight pixels a count shows for a character after its first, from
  // the column right of the character before's pen position to its own, rows from number_top
  // to the pen's row.
  std::array<std::vector<std::uint64_t>, kCells> cell_rows;
  std::int32_t number_top = 0;
  PenState number_pen;   // the pen a number's lettering leaves, x relative to its end
  std::int16_t advance;  // pixels from one character to the next
};

// A picture's pixels on a grid around its origin: colour, or -1 where it sets none.
class Grid {
 public:
  static constexpr std::int32_t kReach = 64;
  static constexpr std::int32_t kSide = 2 * kReach + 1;

  explicit Grid(const ReadyPicture& p) : cells_(static_cast<std::size_t>(kSide * kSide), -1) {
    for (const ReadyPicture::Segment& s : p.segments) {
      for (std::int32_t i = 0; i < s.length; ++i) {
        const std::size_t k = s.offset + static_cast<std::size_t>(i);
        if (p.mask[k] != 0) cells_[Index(s.x + i, s.y)] = static_cast<std::int8_t>(p.colours[k]);
      }
    }
  }
  int At(std::int32_t x, std::int32_t y) const { return cells_[Index(x, y)]; }

 private:
  static std::size_t Index(std::int32_t x, std::int32_t y) {
    return static_cast<std::size_t>((y + kReach) * kSide + x + kReach);
  }
  std::vector<std::int8_t> cells_;
};

// The pixels that drawing `to` over `from` changes, shifted left by `shift`. Between two of
// them a segment takes in the pixels `to` sets as well, which writing again leaves as they are.
ReadyPicture Difference(const Grid& old_grid, const Grid& new_grid, const ReadyPicture& to,
                        std::int32_t shift) {
  ReadyPicture change;
  change.min_x = change.min_y = Grid::kReach;
  for (std::int32_t y = to.min_y; y <= to.max_y; ++y) {
    std::int32_t first = to.max_x + 1;
    std::int32_t last = to.min_x - 1;
    for (std::int32_t x = to.min_x; x <= to.max_x; ++x) {
      const int now = new_grid.At(x, y);
      if (now >= 0 && now != old_grid.At(x, y)) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
    }
    if (first > last) continue;
    std::array<std::uint8_t, Grid::kSide> colours{};
    std::array<bool, Grid::kSide> set{};
    for (std::int32_t x = first; x <= last; ++x) {
      const int now = new_grid.At(x, y);
      colours[static_cast<std::size_t>(x - first)] = static_cast<std::uint8_t>(now < 0 ? 0 : now);
      set[static_cast<std::size_t>(x - first)] = now >= 0;
    }
    AddRowSegments(change, y, first - shift, colours.data(), set.data(), last - first + 1);
  }
  if (change.segments.empty()) {
    change.min_x = change.min_y = 0;
    change.max_x = change.max_y = -1;
  }
  return change;
}

FastPictures Build() {
  PictureRecorder recorder;
  FastPictures p{};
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
      const int number = ValueNumber(v, ink);
      if (number >= 0) p.values[static_cast<std::size_t>(number)] = value_field(v, ink);
    }
  }
  {
    std::vector<Grid> grids;
    for (const ReadyPicture& value : p.values) grids.emplace_back(value);
    // A field shows dice or sums, never one after the other.
    const auto same_kind = [](std::size_t a, std::size_t b) { return IsDie(a) == IsDie(b); };
    for (std::size_t from = 0; from < p.values.size(); ++from) {
      for (std::size_t to = 0; to < p.values.size(); ++to) {
        if (same_kind(from, to)) {
          p.value_changes[from][to] = Difference(grids[from], grids[to], p.values[to], 0);
        }
      }
    }
  }

  // A count of two characters, " d", for each character of kDigitCells as d.
  std::array<ReadyPicture, kCells> counts;
  for (std::size_t i = 0; i < kCells; ++i) {
    const std::string text{' ', kDigitCells[i]};
    counts[i] = recorder.Record([&](Machine& m) { LetterNumber(m, kAnywhere, kCountBlanks, text); },
                                kAnywhere.x, kAnywhere.y);
  }
  std::vector<Grid> grids;
  for (const ReadyPicture& count : counts) grids.emplace_back(count);
  p.advance = static_cast<std::int16_t>(counts[0].pen_after.x / 2);
  p.number_pen = counts[0].pen_after;
  p.number_top = counts[0].min_y;
  for (std::size_t i = 0; i < kCells; ++i) {
    const Grid& grid = grids[i];
    for (std::int32_t y = p.number_top; y <= 0; ++y) {
      std::uint64_t row = 0;
      for (std::int32_t x = p.advance; x >= 1; --x) {
        row = (row << 8) | static_cast<std::uint8_t>(grid.At(x, y));
      }
      p.cell_rows[i].push_back(row);
    }
  }
  for (std::size_t from = 0; from < kCells; ++from) {
    for (std::size_t to = 0; to < kCells; ++to) {
      if (from != to) {
        p.digit_changes[from][to] = Difference(grids[from], grids[to], counts[to], p.advance);
      }
    }
  }
  return p;
}

const FastPictures& Pictures() {
  static const FastPictures kPictures = Build();
  return kPictures;
}

// Whether the label at `at` shows exactly what lettering `text` over its blanks leaves there,
// `cells` characters from the first one's start: its column at.x blank, then each character's
// eight columns, up to the column before `cut_x`.
bool ShowsNumber(const Machine& m, const FastPictures& p, BoardPoint at,
                 const std::array<std::size_t, kMaxCells>& shown, std::size_t cells,
                 std::int32_t cut_x) {
  if (p.advance != sizeof(std::uint64_t)) return false;
  const std::int32_t right =
      std::min(at.x + p.advance * static_cast<std::int32_t>(cells), cut_x - 1);
  if (at.x < 0 || right >= kScreenWidth || at.y + p.number_top < 0 || at.y >= kScreenHeight) {
    return false;
  }
  // How many of each cell's columns lie left of the cut.
  std::array<std::size_t, kMaxCells> widths{};
  for (std::size_t k = 1; k <= cells; ++k) {
    const std::int32_t first = at.x + p.advance * static_cast<std::int32_t>(k - 1) + 1;
    widths[k] = static_cast<std::size_t>(std::clamp(cut_x - first, 0, std::int32_t{p.advance}));
  }
  const PixelStore& store = m.console.Pixels;
  for (std::int32_t y = at.y + p.number_top; y <= at.y; ++y) {
    if (store.Get(at.x, y) != 0) return false;
    const auto row = static_cast<std::size_t>(y - at.y - p.number_top);
    const std::uint8_t* here = &store.pixels[PixelStore::Offset(at.x + 1, y)];
    for (std::size_t k = 1; k <= cells && widths[k] != 0; ++k, here += sizeof(std::uint64_t)) {
      std::uint64_t pixels = 0;
      std::uint64_t mask = ~std::uint64_t{0};
      if (widths[k] == sizeof(std::uint64_t)) {
        std::memcpy(&pixels, here, sizeof(std::uint64_t));
      } else {
        // A cell cut short; the first pixel is the lowest byte, as in cell_rows.
        for (std::size_t i = 0; i < widths[k]; ++i) pixels |= std::uint64_t{here[i]} << (8 * i);
        mask = (std::uint64_t{1} << (8 * widths[k])) - 1;
      }
      if (((pixels ^ p.cell_rows[shown[k]][row]) & mask) != 0) return false;
    }
  }
  return true;
}

}  // namespace

bool FastPathsOn(const Machine& m) {
  return m.fast_paths && IsGraphicsMode(m);
}

void BuildFastPictures() {
  Pictures();
}

std::size_t BuildFastPicturesAgain() {
  const FastPictures p = Build();
  std::size_t bytes = 0;
  const auto add = [&](const ReadyPicture& picture) {
    bytes += picture.segments.size() * sizeof(ReadyPicture::Segment) + picture.colours.size() +
             picture.mask.size();
  };
  for (const ReadyPicture& picture : p.board) add(picture);
  for (const ReadyPicture& picture : p.values) add(picture);
  for (const auto& row : p.value_changes) {
    for (const ReadyPicture& picture : row) add(picture);
  }
  for (const auto& row : p.digit_changes) {
    for (const ReadyPicture& picture : row) add(picture);
  }
  for (const ReadyPicture* picture : {&p.blank_field, &p.marker, &p.key_prompt}) add(*picture);
  return bytes;
}

bool WriteBoardStep(Machine& m, int step) {
  if (!FastPathsOn(m) || m.console.ForegroundColour != kMenuForeground) return false;
  return WriteReadyPicture(m, Pictures().board[static_cast<std::size_t>(step)], 0, 0);
}

bool WriteBlankField(Machine& m, BoardPoint field) {
  return FastPathsOn(m) && WriteReadyPicture(m, Pictures().blank_field, field.x, field.y);
}

bool WriteMarker(Machine& m, std::int16_t x, std::int16_t y) {
  return FastPathsOn(m) && WriteReadyPicture(m, Pictures().marker, x, y);
}

bool WriteKeyPromptSign(Machine& m) {
  return FastPathsOn(m) && m.pen.scale == kKeyPromptScale &&
         WriteReadyPicture(m, Pictures().key_prompt, kKeyPromptField.x, kKeyPromptField.y);
}

bool WriteValueField(Machine& m, BoardPoint field, std::int16_t value, std::int16_t ink) {
  const int number = ValueNumber(value, ink);
  if (!FastPathsOn(m) || number < 0) return false;
  const FastPictures& p = Pictures();
  const ReadyPicture& picture = p.values[static_cast<std::size_t>(number)];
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
    const bool same_kind = IsDie(before) == IsDie(static_cast<std::size_t>(number));
    if (same_kind && StillShows(m, *memory, p.values[before], memory->picture, field.x, field.y) &&
        WritePictureSegments(m, p.value_changes[before][static_cast<std::size_t>(number)], field.x,
                             field.y, false)) {
      TakePenOf(m, picture, field.x, field.y);
      Remember(m, *memory, number, field.x, field.y);
      return true;
    }
  }
  if (!WriteReadyPicture(m, picture, field.x, field.y)) return false;
  if (memory != nullptr) Remember(m, *memory, number, field.x, field.y);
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

bool ReletterNumber(Machine& m, BoardPoint at, std::string_view blanks, std::string_view old_text,
                    std::string_view new_text, std::int32_t cut_x) {
  if (!FastPathsOn(m) || m.pen.rotation || old_text.empty() || new_text.empty() ||
      old_text[0] != new_text[0] ||
      std::max(blanks.size(), old_text.size()) != std::max(blanks.size(), new_text.size())) {
    return false;
  }
  const std::size_t length = std::max(old_text.size(), new_text.size());
  const std::size_t cells = std::max(blanks.size(), length);
  if (cells >= kMaxCells) return false;
  const FastPictures& p = Pictures();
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
  if (!ShowsNumber(m, p, at, from, cells, cut_x)) return false;
  for (std::size_t k = 1; k < length; ++k) {
    if (from[k] == to[k]) continue;
    // Off the screen the caller letters the whole number, which writes every pixel written here.
    const std::int32_t x = at.x + p.advance * static_cast<std::int32_t>(k);
    if (!WritePictureSegments(m, p.digit_changes[from[k]][to[k]], x, at.y, false)) return false;
  }
  // The pen as lettering the new text leaves it, at its end.
  const ClipRectangle clip = m.pen.clip;
  m.pen = p.number_pen;
  m.pen.x =
      static_cast<std::int16_t>(at.x + p.advance * static_cast<std::int32_t>(new_text.size()));
  m.pen.y = static_cast<std::int16_t>(at.y + p.number_pen.y);
  m.pen.clip = clip;
  return true;
}

}  // namespace augensumme
