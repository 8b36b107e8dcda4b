// SPDX-License-Identifier: GPL-2.0-or-later
// The program draws faster than its description reads: its fixed texts and shapes go as ready
// pictures, and the count labels that did not change are not lettered again (see
// game/fast_pictures.h). Machines without `fast_paths` draw the literal way, one command at a
// time and every label in full; both must show the same picture at every key wait and every
// pause step.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_flow.h"
#include "game/throw_display.h"
#include "services/console_screen.h"
#include "services/console_text.h"
#include "services/pen.h"
#include "support/test_machine.h"

namespace augensumme {
namespace {

// The picture at each key poll and clock reading of a run, as hashes: a key poll is where the
// program waits for a key, a run of clock readings a pause step.
class PictureTrail {
 public:
  PictureTrail(HeadlessHost& host, const PixelStore& store) : store_(store) {
    host.on_key_poll = [this] { Record(); };
    host.on_clock_reading = [this] { Record(); };
  }

  void Record() {
    if (trail_.empty() || store_.version != version_) {
      const std::string_view bytes(reinterpret_cast<const char*>(store_.pixels.data()),
                                   store_.pixels.size());
      hash_ = std::hash<std::string_view>{}(bytes);
      version_ = store_.version;
    }
    trail_.push_back(hash_);
  }

  const std::vector<std::size_t>& trail() const { return trail_; }

 private:
  const PixelStore& store_;
  std::vector<std::size_t> trail_;
  std::uint64_t version_ = 0;
  std::size_t hash_ = 0;
};

struct Run {
  std::vector<std::size_t> trail;
  PixelStore end;
};

// Runs `body` on a fresh session, the literal way or the fast way.
Run RunSession(const HeadlessHost::Options& options, bool plain,
               const std::function<void(Session&)>& body) {
  HeadlessHost host(options);
  Session s(host);
  s.machine.fast_paths = !plain;
  PictureTrail trail(host, s.machine.console.Pixels);
  testing::ExpectProgramEnd([&] { body(s); });
  return {trail.trail(), s.machine.console.Pixels};
}

void ExpectSamePictures(const HeadlessHost::Options& options,
                        const std::function<void(Session&)>& body, const std::string& what) {
  const Run plain = RunSession(options, true, body);
  const Run fast = RunSession(options, false, body);
  ASSERT_EQ(plain.trail.size(), fast.trail.size()) << what;
  for (std::size_t i = 0; i < plain.trail.size(); ++i) {
    ASSERT_EQ(plain.trail[i], fast.trail[i]) << what << ": picture " << i << " differs";
  }
  ASSERT_TRUE(plain.end.pixels == fast.end.pixels) << what;
}

void WholeProgram(Session& s) {
  RunProgram(s);
}

// Random key scripts from the title on: menu choices, throws, Esc, the end prompt's answers
// and keys the program ignores, at random times of day.
TEST(FastDrawing, RandomSessionsShowWhatTheLiteralWayShows) {
  std::mt19937 random(20261224);
  const std::string keys = "123123  xx\x1b\x1bjjn9";
  std::uniform_int_distribution<std::size_t> pick(0, keys.size() - 1);
  std::uniform_int_distribution<int> length(2, 60);
  std::uniform_int_distribution<std::uint32_t> clock(0, 24 * 3600 * 1000 - 1);
  for (int session = 0; session < 24; ++session) {
    std::string script;
    const int n = length(random);
    for (int i = 0; i < n; ++i) script += keys[pick(random)];
    HeadlessHost::Options options;
    options.keys = testing::Keys(script);
    options.clock_start_ms = clock(random);
    ExpectSamePictures(options, WholeProgram, "keys \"" + script + "\"");
  }
}

TEST(FastDrawing, FortyThousandThrowsOfModeTwoShowWhatTheLiteralWayShows) {
  HeadlessHost::Options options;
  options.keys = testing::Keys("2" + std::string(40000, ' '));
  ExpectSamePictures(options, WholeProgram, "40,000 throws");
}

// Mode "3" puts up no sign, so its key-prompt field stays blank from throw to throw; a long
// board piles the markers up over the value fields.
TEST(FastDrawing, LongBoardsOfModeThreeShowWhatTheLiteralWayShows) {
  HeadlessHost::Options options;
  options.keys = testing::Keys("3" + std::string(3000, ' '));
  ExpectSamePictures(options, WholeProgram, "3,180 throws of mode 3");
}

// Strokes through the fields a throw writes, drawn before every seventh throw's display: what
// the throw before left no longer shows there, and the display must not take it as shown.
TEST(FastDrawing, StrokesBetweenThrowsShowWhatTheLiteralWayShows) {
  for (const char mode : {'2', '3'}) {
    HeadlessHost::Options options;
    options.keys = testing::Keys(std::string(400, 'x'));
    const auto body = [mode](Session& s) {
      Machine& m = s.machine;
      SetGraphicsMode(m);
      SetTextColour(m, 7);
      s.game.ModeKey.assign(1, mode);
      ThrowObservers observers;
      observers.made = [&m](const GameState& g) {
        if (g.throw_number % 7 != 0) return;
        const auto stroke = [&m](BoardPoint at, std::int16_t dx, std::int16_t dy) {
          m.pen.colour = 13;
          DrawLine(m, static_cast<std::int16_t>(at.x + dx), static_cast<std::int16_t>(at.y - dy),
                   static_cast<std::int16_t>(at.x + dx + 20), static_cast<std::int16_t>(at.y - dy));
        };
        stroke(kKeyPromptField, 3, 6);
        stroke(kSumField, 2, 10);
        stroke(kDie1Field, 2, 12);
        stroke(CountLabel(g.DiceSum), 1, 4);
        stroke(kThrowCounter, 1, 5);
      };
      RunBoard(s, observers);
    };
    ExpectSamePictures(options, body, std::string("strokes in mode ") + mode);
  }
}

// A board that goes on from given counts: the throw before lettered the count row the literal
// way, then `keys` throws follow.
std::function<void(Session&)> BoardFrom(std::int16_t throw_count, const std::vector<float>& counts,
                                        char mode = '2') {
  return [=](Session& s) {
    Machine& m = s.machine;
    SetGraphicsMode(m);
    SetTextColour(m, 7);
    s.game.ModeKey.assign(1, mode);
    s.game.ThrowCount = throw_count;
    s.game.throw_number = throw_count;
    for (int sum = 2; sum <= 12; ++sum) s.game.SumCounts[sum] = counts[sum - 2];
    const bool fast = m.fast_paths;
    m.fast_paths = false;
    s.game.Die1 = 3;
    s.game.Die2 = 4;
    s.game.DiceSum = 7;
    ShowThrow(m, s.game);
    m.fast_paths = fast;
    RunBoard(s);
  };
}

TEST(FastDrawing, ThrowsPastTheCountersLimitShowWhatTheLiteralWayShows) {
  HeadlessHost::Options options;
  options.keys = testing::Keys(std::string(600, 'x'));
  const std::vector<float> counts{890, 1790, 2690, 3590, 4490, 6610, 4490, 3590, 2690, 1790, 40};
  for (const char mode : {'2', '3'}) {
    ExpectSamePictures(options, BoardFrom(32660, counts, mode),
                       std::string("past the counter's limit, mode ") + mode);
  }
}

// Counts of six digits letter seven characters, which reach into the next column's label:
// there the order of lettering decides, and every label is lettered again.
TEST(FastDrawing, CountsThatReachIntoTheNextLabelShowWhatTheLiteralWayShows) {
  HeadlessHost::Options options;
  options.keys = testing::Keys(std::string(200, 'x'));
  ExpectSamePictures(
      options,
      BoardFrom(500, {99990, 99995, 99999, 99980, 99999, 99999, 99999, 99999, 99990, 99999, 99999}),
      "counts about 100,000");
}

}  // namespace
}  // namespace augensumme
