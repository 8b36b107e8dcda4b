// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/game_flow.h"

#include "game/board.h"
#include "game/mode.h"
#include "game/throw_dice.h"
#include "game/throw_display.h"
#include "host/cp437_text.h"
#include "services/console_keys.h"
#include "services/console_screen.h"
#include "services/console_text.h"
#include "services/fatal_error.h"

namespace augensumme {
namespace {

constexpr std::string_view kEscape = "\x1b";

// Polls until a key comes; every text but the empty one counts.
std::string WaitForKey(Machine& m) {
  for (;;) {
    std::string key = PollKey(m);
    if (!key.empty()) return key;
  }
}

}  // namespace

void ShowTitleMenu(Session& s) {
  Machine& m = s.machine;
  GameState& g = s.game;
  ClearScreen(m);
  g.SumCounts = SumTally{};
  g.ThrowCount = 0;
  g.throw_number = 0;

  SetCursor(m, 3, 5);
  SetTextColour(m, 14);
  PrintText(m, Cp437("Zwei Würfel werden geworfen."), true);
  SetTextColour(m, 7);
  PrintTab(m, 5);
  PrintText(m, Cp437("Mögliche Augensumme: 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12"), true);
  SetCursor(m, 6, 8);
  PrintTab(m, 8);
  PrintText(m, "mit Pausen .............. ");
  SetTextColour(m, 12);
  PrintText(m, "1", true);
  SetTextColour(m, 7);
  PrintTab(m, 8);
  PrintText(m, "ohne Pausen ............. ");
  SetTextColour(m, 12);
  PrintText(m, "2", true);
  SetTextColour(m, 7);
  PrintTab(m, 8);
  PrintText(m, "automatisch ............. ");
  SetTextColour(m, 12);
  PrintText(m, "3", true);
  PrintText(m, "", true);
  PrintTab(m, 25);
  PrintText(m, Cp437("Bitte 1, 2 oder 3 wählen!"), true);
  SetTextColour(m, 7);

  std::string key;
  do {
    key = PollKey(m);
  } while (!ModeOfKey(key));
  g.ModeKey = key;
  ClearScreen(m);
}

void PerformThrow(Session& s, const ThrowObservers& observers) {
  Machine& m = s.machine;
  GameState& g = s.game;
  // The counter stops at its largest value rather than wrap to a negative count.
  if (g.ThrowCount < INT16_MAX) ++g.ThrowCount;
  ++g.throw_number;
  ThrowDice(s);
  g.DiceSum = static_cast<std::int16_t>(g.Die1 + g.Die2);
  g.SumCounts[g.DiceSum] += 1.0F;
  if (observers.made) observers.made(g);
  ShowThrow(m, g);
  if (observers.shown) observers.shown(g);
}

void RunBoard(Session& s, const ThrowObservers& observers) {
  Machine& m = s.machine;
  GameState& g = s.game;
  const Mode mode = ModeOf(g);
  DrawBoard(m, mode);
  // Two loops because the board starts differently from how it goes on. The initial run is
  // either 180 throws with no key read (Esc cannot stop it), or one throw after a key wait that
  // needs its own sign, bell and pause, since no throw has put them up yet. After it, every
  // throw ends by putting the sign up itself, so the key waits that follow are bare.
  for (std::int16_t throw_index = 1; throw_index <= RunLength(mode); ++throw_index) {
    if (!PromptsForKeys(mode)) {
      PerformThrow(s, observers);
      continue;
    }
    ShowKeyPrompt(m);
    ModePause(m, mode, 1);
    g.LastKey = WaitForKey(m);
    if (g.LastKey == kEscape) return;
    PerformThrow(s, observers);
  }
  for (;;) {
    g.LastKey = WaitForKey(m);
    if (g.LastKey == kEscape) return;
    PerformThrow(s, observers);
  }
}

void AskAgain(Session& s) {
  Machine& m = s.machine;
  GameState& g = s.game;
  ClearScreen(m);
  SetCursor(m, 5, 3);
  SetTextColour(m, 14);
  PrintText(m, "Nochmals?  ");
  SetTextColour(m, 7);
  PrintText(m, "Tippen Sie ");
  SetTextColour(m, 12);
  PrintText(m, "j");
  SetTextColour(m, 7);
  PrintText(m, "a oder ");
  SetTextColour(m, 12);
  PrintText(m, "n");
  SetTextColour(m, 7);
  PrintText(m, "ein.", true);
  for (;;) {
    g.LastKey = WaitForKey(m);
    if (g.LastKey == "j" || g.LastKey == "J") return;
    if (g.LastKey == "n" || g.LastKey == "N") {
      ClearScreen(m);
      EndProgram(m);
    }
  }
}

void RunProgram(Session& s, const ThrowObservers& observers, const ScreenObserver& screens) {
  const auto turn_to = [&](Screen screen) {
    if (screens) screens(screen, s.game);
  };
  SetGraphicsMode(s.machine);
  for (;;) {
    turn_to(Screen::kTitle);
    ShowTitleMenu(s);
    turn_to(Screen::kBoard);
    RunBoard(s, observers);
    turn_to(Screen::kEndPrompt);
    AskAgain(s);
  }
}

}  // namespace augensumme
