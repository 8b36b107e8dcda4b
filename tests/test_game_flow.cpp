// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/game_flow.h"
#include "host/seeded_dice.h"
#include "services/text_font.h"
#include "support/test_machine.h"

namespace augensumme {
namespace {

using testing::Ms;
using testing::RowShows;

// Plays sessions from a scripted key list and clock, then checks screens, throws, bells, key polls
// and clock readings. Play runs the program to its end and, once a throw has been shown, notes the
// throw, the polls so far and the next clock reading at the same index of three vectors. A script
// that runs out stops the program at a key wait, so the screen stays as it was there and can be
// compared. Tests that need other callbacks build the host from GameRun::Options and call
// RunProgram themselves.
struct GameRun {
  explicit GameRun(std::vector<KeyEvent> keys, std::uint32_t clock_ms = 12 * 3600 * 1000,
                   std::uint32_t tick_ms = 10)
      : host(Options(std::move(keys), clock_ms, tick_ms)), session(host) {}

  static HeadlessHost::Options Options(std::vector<KeyEvent> keys, std::uint32_t clock_ms,
                                       std::uint32_t tick_ms) {
    HeadlessHost::Options o;
    o.keys = std::move(keys);
    o.clock_start_ms = clock_ms;
    o.tick_ms = tick_ms;
    return o;
  }

  ProgramEnd Play() {
    return testing::ExpectProgramEnd([this] {
      RunProgram(session, {.made = {}, .shown = [this](const GameState& g) {
                             throws.push_back(LastThrow(g));
                             polls_at_throw.push_back(host.key_polls());
                             clock_at_throw.push_back(host.NextClockMs());
                             // Looked up at each throw, so a test may set it after constructing
                             // the run; calling an empty std::function would throw, hence the
                             // check.
                             if (after_throw) after_throw();
                           }});
    });
  }

  const PixelStore& screen() const { return session.machine.console.Pixels; }

  // Declared before session because members are built in this order and session's constructor
  // takes the host.
  HeadlessHost host;
  Session session;
  std::vector<ThrowRecord> throws;
  std::vector<std::uint64_t> polls_at_throw;
  std::vector<std::uint32_t> clock_at_throw;
  std::function<void()> after_throw;
};

std::vector<KeyEvent> operator+(std::vector<KeyEvent> a, const std::vector<KeyEvent>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<KeyEvent> kEsc = {KeyEvent::Character(27)};

// Each piece starts where the one before ends: 3 + 11 characters = 14, 14 + 11 = 25 for the j,
// then 26 + 7 = 33 for the n. The text is split because a RowShows call checks one colour, and the
// answer letters have 12 where the words around them have 7.
bool ShowsEndPrompt(const PixelStore& screen) {
  return RowShows(screen, 5, 3, "Nochmals?  ", 14) && RowShows(screen, 5, 14, "Tippen Sie ", 7) &&
         RowShows(screen, 5, 25, "j", 12) && RowShows(screen, 5, 26, "a oder ", 7) &&
         RowShows(screen, 5, 33, "n", 12) && RowShows(screen, 5, 34, "ein.", 7);
}

// The title screen painted straight from the font: each listed text in its colour, all else 0.
PixelStore ExpectedTitle() {
  struct Text {
    int row, column;
    std::string text;
    std::uint8_t colour;
  };
  const Text texts[] = {
      {3, 5, "Zwei W\x81rfel werden geworfen.", 14},
      {4, 5, "M\x94gliche Augensumme: 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12", 7},
      {6, 8, "mit Pausen .............. ", 7},
      {6, 34, "1", 12},
      {7, 8, "ohne Pausen ............. ", 7},
      {7, 34, "2", 12},
      {8, 8, "automatisch ............. ", 7},
      {8, 34, "3", 12},
      {10, 25, "Bitte 1, 2 oder 3 w\x84hlen!", 12},
  };
  PixelStore expected;
  for (const Text& t : texts) {
    for (std::size_t i = 0; i < t.text.size(); ++i) {
      // Where char is signed, \x81 is -127; without the cast it would index far outside the font.
      const auto byte = static_cast<std::uint8_t>(t.text[i]);
      for (int dy = 0; dy < 16; ++dy) {
        for (int dx = 0; dx < 8; ++dx) {
          // The font holds 16 bytes a character, one for each pixel row, with the leftmost pixel
          // in the top bit. Rows and columns count from 1: the Z at row 3, column 5 starts at x =
          // 8 * 4 = 32, y = 16 * 2 = 32.
          if ((TextFont[byte * 16U + static_cast<unsigned>(dy)] & (0x80 >> dx)) != 0) {
            expected.Set(8 * (t.column - 1 + static_cast<int>(i)) + dx, 16 * (t.row - 1) + dy,
                         t.colour);
          }
        }
      }
    }
  }
  return expected;
}

TEST(TitleMenu, ShowsTheTitleAndMenuTextsExactly) {
  GameRun run({});
  EXPECT_EQ(run.Play().reason, ProgramEnd::Reason::kScriptExhausted);
  EXPECT_TRUE(run.screen().pixels == ExpectedTitle().pixels);
  EXPECT_EQ(run.session.machine.console.ForegroundColour, 7);
}

TEST(TitleMenu, IgnoresEverythingButOneTwoThree) {
  GameRun run({KeyEvent::Character(27), KeyEvent::Character('a'), KeyEvent::Character('0'),
               KeyEvent::Character('4'), KeyEvent::Scan(0x3B), KeyEvent::Scan(0x4D),
               KeyEvent::Character('2'), KeyEvent::Character('3')});
  run.Play();
  EXPECT_EQ(run.session.game.ModeKey, "2");
  ASSERT_EQ(run.throws.size(), 1U) << "the \"3\" after the choice is the first throw's key";
  EXPECT_EQ(run.host.keys_left(), 0U);
}

TEST(ModeThree, MakesExactly180ThrowsBeforeReadingAKey) {
  GameRun run(testing::Keys("3xy") + kEsc);
  run.Play();
  ASSERT_EQ(run.throws.size(), 182U);
  for (std::size_t i = 0; i < 180; ++i) {
    EXPECT_EQ(run.polls_at_throw[i], run.polls_at_throw[0]) << "throw " << i + 1;
    EXPECT_EQ(run.throws[i].number, static_cast<std::int64_t>(i + 1));
  }
  // The x and the y each cost one poll and give one throw, so throws 181 and 182 come one and two
  // polls later.
  EXPECT_EQ(run.polls_at_throw[180], run.polls_at_throw[0] + 1);
  EXPECT_EQ(run.polls_at_throw[181], run.polls_at_throw[0] + 2);
  EXPECT_TRUE(ShowsEndPrompt(run.screen())) << "Esc after the two keys' throws";
  float total = 0;
  for (int sum = 2; sum <= 12; ++sum) total += run.session.game.SumCounts[sum];
  EXPECT_EQ(total, 182.0F);
}

TEST(WaitingModes, EscAtTheFirstWaitLeavesABoardWithoutThrows) {
  for (const char* mode : {"1", "2"}) {
    GameRun run(testing::Keys(mode) + kEsc);
    run.Play();
    EXPECT_TRUE(run.throws.empty()) << "mode " << mode;
    EXPECT_EQ(run.session.game.ThrowCount, 0) << "mode " << mode;
    // The script ends with that Esc, so the run stops at the end prompt's own wait and leaves it
    // on the screen.
    EXPECT_TRUE(ShowsEndPrompt(run.screen())) << "mode " << mode;
    EXPECT_EQ(run.host.bells(), 1) << "the first key-prompt sign rings once, mode " << mode;
  }
}

TEST(WaitingModes, EveryKeyButEscGivesOneThrow) {
  GameRun run(testing::Keys("2ab") + std::vector<KeyEvent>{KeyEvent::Scan(0x48)} +
              testing::Keys(" ") + kEsc);
  run.Play();
  ASSERT_EQ(run.throws.size(), 4U);
  // Poll 1 took the "2" at the menu, so throw i + 1 follows poll i + 2.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(run.polls_at_throw[i], i + 2);
  EXPECT_EQ(run.host.bells(), 5) << "one before the first key and one after each throw";
}

TEST(Throw, DiceFollowTheClockReadingAndTheKeptLowByte) {
  // At 12:34:56.78 the reseed gives the state 5EFF00 from the start value, and the two values
  // drawn next give the dice 3 and 2.
  GameRun run(testing::Keys("2 "), Ms(12, 34, 56, 78), 0);
  // A tick of 0 holds the clock still, so the reseed gets this time however many readings were
  // taken before it.
  run.Play();
  ASSERT_EQ(run.throws.size(), 1U);
  EXPECT_EQ(run.throws[0].die1, 3);
  EXPECT_EQ(run.throws[0].die2, 2);
  EXPECT_EQ(run.throws[0].sum, 5);
  EXPECT_EQ(run.session.game.SumCounts[5], 1.0F);
  EXPECT_EQ(run.session.machine.random.value, 0x4A857AU);
}

// The first Esc leaves the board; the second, x, q and the scan key meet the end prompt and change
// nothing. Capital N counts as n.
TEST(EndPrompt, OnlyJAndNAnswer) {
  GameRun run(testing::Keys("2") + kEsc + kEsc + testing::Keys("xq") +
              std::vector<KeyEvent>{KeyEvent::Scan(0x3B)} + testing::Keys("N"));
  const ProgramEnd end = run.Play();
  EXPECT_EQ(end.reason, ProgramEnd::Reason::kEndProgram);
  EXPECT_EQ(testing::CountColour(run.screen(), 0), kScreenWidth * kScreenHeight);
  EXPECT_FALSE(run.host.picture_open());
}

TEST(EndPrompt, RestartEmptiesTheTallyButKeepsTheGenerator) {
  for (const char* yes : {"j", "J"}) {
    GameRun run(testing::Keys("3") + kEsc + testing::Keys(yes));
    std::uint32_t state_after_throws = 0;
    // Overwritten at each throw, so it ends as the state after throw 180.
    run.after_throw = [&] { state_after_throws = run.session.machine.random.value; };
    run.Play();
    EXPECT_TRUE(run.screen().pixels == ExpectedTitle().pixels) << yes;
    EXPECT_EQ(run.session.game.ThrowCount, 0) << yes;
    for (int sum = 2; sum <= 12; ++sum) EXPECT_EQ(run.session.game.SumCounts[sum], 0.0F) << yes;
    EXPECT_EQ(run.session.machine.random.value, state_after_throws) << yes;
    // Without this, a restart that put the generator back to 0x050000 could pass the line above,
    // if the throws had ended at that value.
    EXPECT_NE(state_after_throws, 0x050000U) << yes;
  }
}

TEST(Screens, AreToldInTheCycleWithTheBoardsMode) {
  HeadlessHost host(GameRun::Options(testing::Keys("2 ") + kEsc + testing::Keys("j3") + kEsc,
                                     Ms(12, 0, 0, 0), 10));
  Session session(host);
  std::vector<std::string> told;
  testing::ExpectProgramEnd([&] {
    RunProgram(
        session,
        {.made = {},
         .shown =
             [&](const GameState& g) { told.push_back("throw " + std::to_string(g.ThrowCount)); }},
        [&](Screen screen, const GameState& g) {
          told.push_back(screen == Screen::kTitle   ? "title"
                         : screen == Screen::kBoard ? "board " + g.ModeKey
                                                    : "prompt");
        });
  });
  const std::vector<std::string> expected = {"title",  "board 2", "throw 1",
                                             "prompt", "title",   "board 3"};
  // Entry 5 is "board 3", so its throws take entries 6 to 185 and throw 180 is at 5 + 180. The
  // count began again at 1 after the restart.
  ASSERT_GE(told.size(), expected.size() + 180);
  EXPECT_EQ(std::vector<std::string>(told.begin(), told.begin() + 6), expected);
  EXPECT_EQ(told[5 + 180], "throw 180");
  EXPECT_EQ(told.back(), "prompt");
}

TEST(ModeOne, PausesLastAsTheClockSays) {
  // From 12:00:00.00 with readings 10 ms apart, every pause ends at the half second where the
  // rounded seconds reach their target: the board's 2, 1, 1, 1, 1 and the 1 before the first
  // key end at 01.50, 02.50, 03.50, 04.50, 05.50 and 06.50; the throw's 2, 1, 1, 1, 1, 1 at
  // 08.50 ... 13.50. The reading after each last one is 10 ms later.
  GameRun run(testing::Keys("1 "));
  std::uint32_t clock_at_first_wait = 0;
  run.host.on_key_poll = [&] {
    // One poll already counted means the menu's choice is done: this is the first wait on the
    // board, after the six pauses that end with the reading at 06.50.
    if (run.host.key_polls() == 1) clock_at_first_wait = run.host.NextClockMs();
  };
  run.Play();
  EXPECT_EQ(clock_at_first_wait, Ms(12, 0, 6, 51));
  ASSERT_EQ(run.clock_at_throw.size(), 1U);
  // The throw starts from 06.51, which rounds to 7: its first pause of 2 aims at 9 and ends at
  // 08.50, and five more of 1 bring it to 13.50.
  EXPECT_EQ(run.clock_at_throw[0], Ms(12, 0, 13, 51));
}

TEST(Throw, IsToldWhenMadeEvenIfItsDisplayNeverEnds) {
  // At 1.5 s a reading from 12:00:56.38 one of the throw's pauses can never end: the run stops
  // inside the display, after the throw was made.
  HeadlessHost host(GameRun::Options(testing::Keys("1 "), Ms(12, 0, 56, 38), 1500));
  Session session(host);
  std::vector<ThrowRecord> made;
  int shown = 0;
  const ProgramEnd end = testing::ExpectProgramEnd([&] {
    RunProgram(session, {.made = [&](const GameState& g) { made.push_back(LastThrow(g)); },
                         .shown = [&](const GameState&) { ++shown; }});
  });
  EXPECT_EQ(end.reason, ProgramEnd::Reason::kPauseLimit);
  // The display has to finish before shown is called, while made has run and the tally already
  // holds the throw.
  EXPECT_EQ(shown, 0);
  ASSERT_EQ(made.size(), 1U);
  EXPECT_EQ(made[0].number, 1);
  EXPECT_EQ(session.game.SumCounts[made[0].sum], 1.0F);
}

TEST(ModesTwoAndThree, NeverReadTheClockButForTheThrows) {
  GameRun run(testing::Keys("2  ") + kEsc + testing::Keys("j3"));
  run.Play();
  // One reading a throw: two keys in mode 2, then the 180 of mode 3 after the restart.
  EXPECT_EQ(run.host.clock_readings(), 2U + 180U);
}

// Readings 1 ms apart, as a machine many times faster than the clock's hundredths: each throw
// after the first waits for the hundredth the previous one reseeded with to pass, ten readings.
TEST(ThrowClock, AtMostOneThrowPerClockValueAndTheFirstReadsOnce) {
  GameRun run(testing::Keys("3"), Ms(9, 58, 0, 0), 1);
  std::vector<float> seeds;
  run.after_throw = [&] { seeds.push_back(*run.session.last_seed_seconds); };
  run.Play();
  ASSERT_EQ(seeds.size(), 180U);
  EXPECT_EQ(run.host.clock_readings(), 1U + 179U * 10U);
  const std::size_t start_hundredths = Ms(9, 58, 0, 0) / 10;
  for (std::size_t i = 0; i < seeds.size(); ++i) {
    // Throw i reseeds with the i-th hundredth from the start: the first value that differs.
    const double hundredths = static_cast<double>(start_hundredths + i);
    EXPECT_EQ(seeds[i], static_cast<float>(hundredths / 100.0)) << "throw " << i;
  }
}

TEST(ThrowClock, TheLastValueIsKeptAcrossARestart) {
  // Mode 3's last throw reseeds with 09:58:01.79 (reading 1790). After "j" the next reading is
  // 01.791, the same hundredth: the first throw of the new board waits for 01.80.
  GameRun run(testing::Keys("3") + kEsc + testing::Keys("j2 "), Ms(9, 58, 0, 0), 1);
  run.Play();
  ASSERT_EQ(run.throws.size(), 181U);
  EXPECT_EQ(*run.session.last_seed_seconds, static_cast<float>(35881.80));
  EXPECT_EQ(run.host.clock_readings(), 1801U);
}

TEST(ThrowClock, AClockThatNeverMovesStopsTheSecondThrowAsAPauseThatNeverEnds) {
  GameRun run(testing::Keys("3"), Ms(9, 58, 0, 0), 0);
  EXPECT_EQ(run.Play().reason, ProgramEnd::Reason::kPauseLimit);
  EXPECT_EQ(run.throws.size(), 1U);
}

// On one clock value the low byte of the state ran through its cycle of 128, so throws 129-180
// of mode 3 copied throws 1-52. With one throw per value they agree with the throw 128 before
// as often as chance has it (1 in 36), at every hour: the reseed takes from the clock a
// different number of bits by the hour (10 ms steps before about 02:16, 1/64 to 1/16 s after).
TEST(ThrowClock, ModeThreeNeverRepeatsItselfAtDistance128BeyondChance) {
  constexpr int kRunsPerHour = 10;
  for (const std::uint32_t hour : {Ms(1, 58, 0, 0), Ms(3, 0, 0, 0), Ms(6, 28, 0, 0),
                                   Ms(8, 30, 0, 0), Ms(9, 58, 0, 0), Ms(19, 58, 0, 0)}) {
    int repeats = 0;
    for (int r = 0; r < kRunsPerHour; ++r) {
      GameRun run(testing::Keys("3"), hour + static_cast<std::uint32_t>(r) * 4370, 1);
      run.Play();
      ASSERT_EQ(run.throws.size(), 180U);
      int in_run = 0;
      for (std::size_t i = 128; i < run.throws.size(); ++i) {
        const ThrowRecord& a = run.throws[i];
        const ThrowRecord& b = run.throws[i - 128];
        if (a.die1 == b.die1 && a.die2 == b.die2) ++in_run;
      }
      // 52 pairs, each equal with chance 1/36: 1.4 expected, 7 or more once in a thousand runs.
      EXPECT_LT(in_run, 7) << "hour " << hour << " run " << r;
      repeats += in_run;
    }
    // 14.4 expected of the 520 pairs; the copy gave 520.
    EXPECT_LT(repeats, 32) << "hour " << hour;
  }
}

TEST(ThrowClock, SoundDiceNeverReadTheClockNorTouchTheGenerator) {
  GameRun run(testing::Keys("3  "), Ms(9, 58, 0, 0), 0);
  SeededDice dice(42);
  run.session.sound_dice = &dice;
  run.Play();
  ASSERT_EQ(run.throws.size(), 182U);
  EXPECT_EQ(run.host.clock_readings(), 0U);
  EXPECT_EQ(run.session.machine.random.value, 0x050000U);
  SeededDice again(42);
  for (const ThrowRecord& t : run.throws) {
    EXPECT_EQ(t.source, DiceSource::kGenerator);
    EXPECT_EQ(t.die1, again.NextDie());
    EXPECT_EQ(t.die2, again.NextDie());
    EXPECT_EQ(t.sum, t.die1 + t.die2);
  }
}

TEST(ThrowClock, TheSourceMayChangeBetweenThrows) {
  GameRun run(testing::Keys("2    "), Ms(9, 58, 0, 0), 10);
  SeededDice dice(7);
  run.after_throw = [&] {
    run.session.sound_dice = run.session.sound_dice == nullptr ? &dice : nullptr;
  };
  run.Play();
  ASSERT_EQ(run.throws.size(), 4U);
  const DiceSource expected[] = {DiceSource::kClock, DiceSource::kGenerator, DiceSource::kClock,
                                 DiceSource::kGenerator};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(run.throws[i].source, expected[i]) << i;
  EXPECT_EQ(run.host.clock_readings(), 2U);
}

}  // namespace
}  // namespace augensumme
