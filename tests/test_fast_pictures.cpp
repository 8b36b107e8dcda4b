// SPDX-License-Identifier: GPL-2.0-or-later
// Each fast path of game/fast_pictures.h against the literal drawing it stands in for: the same
// pixels over a picture that is not blank (so that a pixel the drawing must leave alone shows)
// and the same pen afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/board.h"
#include "game/fast_picture_recording.h"
#include "game/fast_picture_tables.h"
#include "game/fast_pictures.h"
#include "game/throw_display.h"
#include "lettering/plot_text.h"
#include "services/number_text.h"
#include "services/pen.h"
#include "support/test_machine.h"

namespace augensumme {
namespace {

using testing::TestMachine;

// A picture of stripes in every colour, so that left-alone pixels differ from cleared ones.
void PaintStripes(Machine& m) {
  PixelStore& store = m.console.Pixels;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      store.Set(x, y, static_cast<std::uint8_t>((x / 3 + y) % 16));
    }
  }
}

void ExpectSamePen(const PenState& a, const PenState& b, const std::string& what) {
  EXPECT_EQ(a.x, b.x) << what;
  EXPECT_EQ(a.y, b.y) << what;
  EXPECT_EQ(a.x_fraction, b.x_fraction) << what;
  EXPECT_EQ(a.y_fraction, b.y_fraction) << what;
  EXPECT_EQ(a.scale, b.scale) << what;
  EXPECT_EQ(a.colour, b.colour) << what;
  EXPECT_EQ(a.blind_prefix, b.blind_prefix) << what;
  EXPECT_EQ(a.no_move_prefix, b.no_move_prefix) << what;
  EXPECT_EQ(a.rotation.has_value(), b.rotation.has_value()) << what;
}

bool SameEntry(const PictureEntry& a, const PictureEntry& b) {
  return a.first_segment == b.first_segment && a.segment_count == b.segment_count &&
         a.first_pixel == b.first_pixel && a.pixel_count == b.pixel_count && a.min_x == b.min_x &&
         a.max_x == b.max_x && a.min_y == b.min_y && a.max_y == b.max_y && a.pen == b.pen;
}

// The tables the build compiled in are what the drawing code records today: every segment,
// colour, mask byte, pen and picture's place. So the tests of the fast paths below, which write
// the tables, prove the drawing they stand for.
TEST(FastPictures, TablesAreWhatTheDrawingRecords) {
  const FastPictureStore store = RecordFastPictures();
  const FastPictureTables recorded = store.View();
  const FastPictureTables& t = FastPictures();
  const auto same = [](const auto& a, const auto& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  };
  EXPECT_TRUE(same(t.segment_x, recorded.segment_x));
  EXPECT_TRUE(same(t.segment_y, recorded.segment_y));
  EXPECT_TRUE(same(t.segment_length, recorded.segment_length));
  EXPECT_TRUE(same(t.segment_full, recorded.segment_full));
  EXPECT_TRUE(same(t.colours, recorded.colours));
  EXPECT_TRUE(same(t.masks, recorded.masks));
  ASSERT_EQ(t.pens.size(), recorded.pens.size());
  for (std::size_t i = 0; i < t.pens.size(); ++i) {
    ExpectSamePen(t.pens[i], recorded.pens[i], "pen " + std::to_string(i));
    EXPECT_EQ(t.pens[i].clip.right, recorded.pens[i].clip.right);
  }
  std::vector<std::pair<std::string, std::pair<PictureEntry, PictureEntry>>> entries;
  for (std::size_t i = 0; i < t.board.size(); ++i) {
    entries.push_back({"board step " + std::to_string(i), {t.board[i], recorded.board[i]}});
  }
  entries.push_back({"blank field", {t.blank_field, recorded.blank_field}});
  entries.push_back({"marker", {t.marker, recorded.marker}});
  entries.push_back({"key-prompt sign", {t.key_prompt, recorded.key_prompt}});
  for (std::size_t i = 0; i < t.values.size(); ++i) {
    entries.push_back({"value " + std::to_string(i), {t.values[i], recorded.values[i]}});
    EXPECT_TRUE(same(t.value_rows[i], recorded.value_rows[i])) << "value rows " << i;
    EXPECT_TRUE(same(t.value_masks[i], recorded.value_masks[i])) << "value masks " << i;
    for (std::size_t j = 0; j < t.values.size(); ++j) {
      const ValueChange& a = t.value_changes[i][j];
      const ValueChange& b = recorded.value_changes[i][j];
      EXPECT_TRUE(a.rows == b.rows && a.first_word == b.first_word && a.words == b.words &&
                  a.masked == b.masked)
          << "value change " << i << " to " << j;
    }
  }
  // Where the tables hold the values' rows, every change between two values of a kind goes as
  // words of its rows.
  if (!t.value_rows[0].empty()) {
    EXPECT_FALSE(t.marker_rows.empty());
    for (std::size_t i = 0; i < t.values.size(); ++i) {
      for (std::size_t j = 0; j < t.values.size(); ++j) {
        if (i != j && IsDie(i) == IsDie(j)) {
          EXPECT_GT(t.value_changes[i][j].words, 0) << "value change " << i << " to " << j;
        }
      }
    }
  }
  EXPECT_TRUE(same(t.marker_rows, recorded.marker_rows));
  EXPECT_TRUE(same(t.marker_masks, recorded.marker_masks));
  EXPECT_EQ(t.marker_words.left, recorded.marker_words.left);
  EXPECT_EQ(t.marker_words.top, recorded.marker_words.top);
  EXPECT_EQ(t.marker_words.height, recorded.marker_words.height);
  EXPECT_EQ(t.marker_words.count, recorded.marker_words.count);
  EXPECT_EQ(t.value_words.left, recorded.value_words.left);
  EXPECT_EQ(t.value_words.top, recorded.value_words.top);
  EXPECT_EQ(t.value_words.height, recorded.value_words.height);
  EXPECT_EQ(t.value_words.count, recorded.value_words.count);
  for (std::size_t i = 0; i < kCells; ++i) {
    EXPECT_TRUE(same(t.cell_rows[i], recorded.cell_rows[i])) << "cell " << i;
    // A count is relettered by writing its cells' rows whole: lettering sets every one of
    // their pixels, each to a colour.
    for (const std::uint64_t row : t.cell_rows[i]) {
      for (int b = 0; b < 8; ++b) EXPECT_LT((row >> (8 * b)) & 0xFF, 16U) << "cell " << i;
    }
  }
  for (const auto& [what, both] : entries) EXPECT_TRUE(SameEntry(both.first, both.second)) << what;
  EXPECT_EQ(t.number_top, recorded.number_top);
  EXPECT_EQ(t.advance, recorded.advance);
  ExpectSamePen(t.number_pen, recorded.number_pen, "number pen");
}

// A rectangle of the screen, both corners in it.
struct Box {
  std::int32_t left, top, right, bottom;
  bool Apart(const Box& o) const {
    return right < o.left || o.right < left || bottom < o.top || o.bottom < top;
  }
};

Box At(BoardPoint at, const PictureEntry& e) {
  return {at.x + e.min_x, at.y + e.min_y, at.x + e.max_x, at.y + e.max_y};
}

// What a throw's display (without pauses) may leave as it was rests on where its fields lie:
// the key-prompt field's blank, the count labels and the throw counter apart from each other
// and from everything else a throw writes, the three value fields apart from each other. The
// markers climb into the value fields, which MarkerApartFromValueFields tells.
TEST(FastPictures, FieldsOfAThrowLieApart) {
  const FastPictureTables& t = FastPictures();
  PictureEntry value = t.values[0];
  for (const PictureEntry& v : t.values) {
    value.min_x = std::min(value.min_x, v.min_x);
    value.max_x = std::max(value.max_x, v.max_x);
    value.min_y = std::min(value.min_y, v.min_y);
    value.max_y = std::max(value.max_y, v.max_y);
  }
  const std::vector<Box> values{At(kDie1Field, value), At(kDie2Field, value), At(kSumField, value)};
  const Box prompt = At(kKeyPromptField, t.blank_field);
  // Every place of a marker: its columns' first to last, from the bottom row up off the screen.
  const Box markers{ColumnX(2) - 12 + t.marker.min_x, -kScreenHeight,
                    ColumnX(12) - 12 + 30 + t.marker.max_x, kMarkerBaseY + t.marker.max_y};
  // A label's cells reach up to the next label, the last one's to the screen's edge; the
  // throw counter's longest text is seven characters.
  const Box counts{ColumnX(2), kCountRowY + t.number_top, kScreenWidth - 1, kCountRowY};
  const Box counter{kThrowCounter.x, kThrowCounter.y + t.number_top,
                    kThrowCounter.x + 8 * t.advance, kThrowCounter.y};
  for (const Box& field : {prompt, counts, counter}) {
    for (const Box& other : values) EXPECT_TRUE(field.Apart(other));
    EXPECT_TRUE(field.Apart(markers));
  }
  EXPECT_TRUE(prompt.Apart(counts));
  EXPECT_TRUE(prompt.Apart(counter));
  EXPECT_TRUE(counts.Apart(counter));
  for (std::size_t i = 0; i < values.size(); ++i) {
    for (std::size_t j = i + 1; j < values.size(); ++j) EXPECT_TRUE(values[i].Apart(values[j]));
  }
  // The markers' bottom rows lie apart from the value fields; one in the sum field does not.
  for (std::int16_t sum = 2; sum <= 12; ++sum) {
    EXPECT_TRUE(
        MarkerApartFromValueFields(static_cast<std::int16_t>(ColumnX(sum) - 12), kMarkerBaseY));
  }
  EXPECT_FALSE(MarkerApartFromValueFields(ColumnX(4), kSumField.y));
  // Its first column on the field's last, and right of it.
  const auto touching = static_cast<std::int16_t>(kSumField.x + value.max_x - t.marker.min_x);
  EXPECT_FALSE(MarkerApartFromValueFields(touching, kSumField.y));
  EXPECT_TRUE(MarkerApartFromValueFields(static_cast<std::int16_t>(touching + 1), kSumField.y));
}

// Two machines in the same state, one drawing the literal way and one taking the fast paths.
struct Pair {
  Pair() {
    for (Machine* m : {&literal.m, &fast.m}) {
      PaintStripes(*m);
      m->console.ForegroundColour = 7;
      m->pen.scale = 4;
    }
    literal.m.fast_paths = false;
  }

  // Runs `draw` on both; the fast machine must take its fast path when `expect_fast`.
  void Both(const std::function<void(Machine&)>& draw_literal,
            const std::function<bool(Machine&)>& draw_fast, const std::string& what,
            bool expect_fast = true) {
    draw_literal(literal.m);
    const bool took = draw_fast(fast.m);
    if (!took) draw_literal(fast.m);
    EXPECT_EQ(took, expect_fast) << what;
    ExpectSame(what);
  }

  void ExpectSame(const std::string& what) {
    ASSERT_TRUE(literal.m.console.Pixels.pixels == fast.m.console.Pixels.pixels) << what;
    ExpectSamePen(literal.m.pen, fast.m.pen, what);
  }

  TestMachine literal;
  TestMachine fast;
};

TEST(FastPictures, BoardStepsAsTheLiteralWay) {
  Pair p;
  for (int step = 0; step < kBoardSteps; ++step) {
    p.Both([step](Machine& m) { DrawBoardStep(m, step); },
           [step](Machine& m) { return WriteBoardStep(m, step); }, "step " + std::to_string(step));
  }
  // Another foreground colour than the menu's: the lines go the literal way.
  for (Machine* m : {&p.literal.m, &p.fast.m}) m->console.ForegroundColour = 9;
  p.Both([](Machine& m) { DrawBoardStep(m, 3); }, [](Machine& m) { return WriteBoardStep(m, 3); },
         "foreground 9", false);
}

TEST(FastPictures, ShapesAsTheLiteralWay) {
  Pair p;
  const std::vector<BoardPoint> places{kDie1Field, kSumField, kKeyPromptField, {3, 30},
                                       {620, 470}, {0, 10},   {630, 479}};
  for (BoardPoint at : places) {
    const std::string where = std::to_string(at.x) + "," + std::to_string(at.y);
    // Near the edges the picture would leave the screen: the literal way clips.
    const bool inside = at.x >= 3 && at.x + 31 <= 639 && at.y - 24 >= 0;
    p.Both([at](Machine& m) { BlankField(m, at); },
           [at](Machine& m) { return WriteBlankField(m, at); }, "blank at " + where, inside);
    const bool marker_inside = at.x >= 3 && at.x + 7 <= 639 && at.y - 10 >= 0;
    p.Both([at](Machine& m) { DrawMarkerAt(m, at.x, at.y); },
           [at](Machine& m) { return WriteMarker(m, at.x, at.y); }, "marker at " + where,
           marker_inside);
  }
  p.Both(DrawKeyPromptSign, WriteKeyPromptSign, "sign at scale 4");
  for (Machine* m : {&p.literal.m, &p.fast.m}) m->pen.scale = 8;
  p.Both(DrawKeyPromptSign, WriteKeyPromptSign, "sign at scale 8", false);
  // A turn angle in force: every fast path declines.
  for (Machine* m : {&p.literal.m, &p.fast.m}) m->pen.rotation = Rotation{};
  p.Both([](Machine& m) { DrawMarkerAt(m, 300, 300); },
         [](Machine& m) { return WriteMarker(m, 300, 300); }, "turned", false);
}

// Every value a field takes, after every value it can show before, and after something else
// drew into it.
TEST(FastPictures, ValueFieldsAsTheLiteralWay) {
  struct Kind {
    BoardPoint field;
    std::int16_t first, last, ink;
  };
  for (const Kind kind : {Kind{kDie1Field, 1, 6, kDiceInk}, Kind{kDie2Field, 1, 6, kDiceInk},
                          Kind{kSumField, 2, 12, kSumInk}}) {
    Pair p;
    const auto show = [&](std::int16_t v, const std::string& what) {
      p.Both(
          [&](Machine& m) {
            BlankField(m, kind.field);
            LetterValue(m, kind.field, FormatNumber(v), kind.ink);
          },
          [&](Machine& m) { return WriteValueField(m, kind.field, v, kind.ink); }, what);
    };
    for (std::int16_t from = kind.first; from <= kind.last; ++from) {
      for (std::int16_t to = kind.first; to <= kind.last; ++to) {
        show(from, "from " + std::to_string(from));
        show(to, std::to_string(from) + " to " + std::to_string(to));
      }
    }
    // A stroke through the field since: the next value is written in full, not as a change.
    for (Machine* m : {&p.literal.m, &p.fast.m}) {
      DrawLine(*m, 150, kind.field.y - 10, 260, kind.field.y - 12);
    }
    show(kind.first, "after a line through the field");
    // Values without a picture go the literal way.
    p.Both(
        [&](Machine& m) {
          BlankField(m, kind.field);
          LetterValue(m, kind.field, FormatNumber(std::int16_t{13}), kind.ink);
        },
        [&](Machine& m) { return WriteValueField(m, kind.field, 13, kind.ink); }, "13", false);
  }
}

// Relettering a number over the one it replaces, at both labels' blanks: every pair of
// characters at every position the program's numbers reach, and the counts' own steps.
TEST(FastPictures, DigitChangesAsTheLiteralWay) {
  struct Label {
    BoardPoint at;
    std::string_view blanks;
  };
  for (const Label label :
       {Label{CountLabel(7), kCountBlanks}, Label{kThrowCounter, kThrowCounterBlanks}}) {
    Pair p;
    const auto reletter = [&](const std::string& from, const std::string& to, bool expect_fast) {
      const std::string what = "\"" + from + "\" to \"" + to + "\"";
      for (Machine* m : {&p.literal.m, &p.fast.m}) LetterNumber(*m, label.at, label.blanks, from);
      p.ExpectSame("before " + what);
      p.Both([&](Machine& m) { LetterNumber(m, label.at, label.blanks, to); },
             [&](Machine& m) { return ReletterNumber(m, label.at, label.blanks, from, to); }, what,
             expect_fast);
    };
    const std::string digits = "0123456789";
    for (char a : digits) {
      for (char b : digits) {
        reletter(std::string(" ") + a, std::string(" ") + b, true);
        reletter(std::string(" 1") + a, std::string(" 1") + b, true);
        reletter(std::string(" ") + a + "5", std::string(" ") + b + "5", true);
        reletter(std::string(" 99") + a, std::string(" 99") + b, true);
      }
    }
    for (int n = 0; n < 1200; ++n) {
      const std::string from = FormatNumber(static_cast<std::int16_t>(n));
      const std::string to = FormatNumber(static_cast<std::int16_t>(n + 1));
      // A number that grows past its blanks covers more than the one before: lettered in full.
      const bool same_place =
          std::max(label.blanks.size(), from.size()) == std::max(label.blanks.size(), to.size());
      reletter(from, to, same_place);
    }
    // A counter that has stopped at its largest value shows it again.
    reletter(" 32767", " 32767", true);
    // From an empty place, as on a board's first throw.
    Pair empty;
    for (Machine* m : {&empty.literal.m, &empty.fast.m}) {
      PlotText(*m, label.at.x, label.at.y, std::string(8, ' '), "4", 0, 0);
    }
    empty.Both([&](Machine& m) { LetterNumber(m, label.at, label.blanks, " 7"); },
               [&](Machine& m) { return ReletterNumber(m, label.at, label.blanks, " ", " 7"); },
               "empty to \" 7\"");
    // A label that shows something else than the text it is said to show: nothing written.
    p.Both([&](Machine& m) { LetterNumber(m, label.at, label.blanks, " 10"); },
           [&](Machine& m) { return ReletterNumber(m, label.at, label.blanks, " 10", " 11"); },
           "\" 10\" over \" 1199\"", false);
    p.Both([&](Machine& m) { LetterNumber(m, label.at, label.blanks, " 1"); },
           [&](Machine& m) { return ReletterNumber(m, label.at, label.blanks, " 0", " 1"); },
           "\" 1\" over \" 10\" said to be \" 0\"", false);
  }
}

// A count of six digits letters seven characters, whose last cell reaches into the next count's
// label; that label is lettered after it and writes those columns again, or they lie off the
// screen. Relettered up to the cut, the count leaves the picture that lettering both shows.
TEST(FastPictures, SixDigitCountsAsTheLiteralWayUpToTheNextLabel) {
  struct Case {
    std::int16_t sum;
    std::string from, to;
  };
  std::vector<Case> cases;
  for (char a = '0'; a <= '9'; ++a) {
    const char b = a == '9' ? '0' : static_cast<char>(a + 1);
    for (std::int16_t sum : {std::int16_t{2}, std::int16_t{11}, std::int16_t{12}}) {
      cases.push_back({sum, std::string(" 12345") + a, std::string(" 12345") + b});
      cases.push_back({sum, std::string(" ") + a + "99999", std::string(" ") + b + "99999"});
    }
  }
  for (const Case& c : cases) {
    const std::string what =
        "sum " + std::to_string(c.sum) + ": \"" + c.from + "\" to \"" + c.to + "\"";
    const std::int32_t cut =
        c.sum < 12 ? CountLabel(static_cast<std::int16_t>(c.sum + 1)).x : kScreenWidth;
    // The next label's count, lettered after this one's as the board does.
    const auto next = [&](Machine& m) {
      if (c.sum < 12) {
        LetterNumber(m, CountLabel(static_cast<std::int16_t>(c.sum + 1)), kCountBlanks, " 654321");
      }
    };
    Pair p;
    for (Machine* m : {&p.literal.m, &p.fast.m}) {
      LetterNumber(*m, CountLabel(c.sum), kCountBlanks, c.from);
      next(*m);
    }
    LetterNumber(p.literal.m, CountLabel(c.sum), kCountBlanks, c.to);
    // The pen as the count's own lettering leaves it.
    const PenState pen = p.literal.m.pen;
    next(p.literal.m);
    EXPECT_TRUE(ReletterNumber(p.fast.m, CountLabel(c.sum), kCountBlanks, c.from, c.to, cut))
        << what;
    ASSERT_TRUE(p.literal.m.console.Pixels.pixels == p.fast.m.console.Pixels.pixels) << what;
    ExpectSamePen(pen, p.fast.m.pen, what);
  }
  // Without the cut the next label's pixels are no part of the count: nothing written.
  Pair p;
  for (Machine* m : {&p.literal.m, &p.fast.m}) {
    LetterNumber(*m, CountLabel(4), kCountBlanks, " 123456");
    LetterNumber(*m, CountLabel(5), kCountBlanks, " 654321");
  }
  p.Both([](Machine& m) { LetterNumber(m, CountLabel(4), kCountBlanks, " 123457"); },
         [](Machine& m) {
           return ReletterNumber(m, CountLabel(4), kCountBlanks, " 123456", " 123457");
         },
         "no cut", false);
  // A digit that would change beyond the cut: refused.
  p.Both([](Machine& m) { LetterNumber(m, CountLabel(4), kCountBlanks, " 123458"); },
         [](Machine& m) {
           return ReletterNumber(m, CountLabel(4), kCountBlanks, " 123457", " 123458",
                                 CountLabel(4).x + 44);
         },
         "digit across the cut", false);
}

}  // namespace
}  // namespace augensumme
