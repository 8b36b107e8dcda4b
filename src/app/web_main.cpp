// SPDX-License-Identifier: GPL-2.0-or-later
// augensumme in a browser page: two dice thrown again and again, their sums counted on a
// histogram. When the program ends the page offers to start it again.
#include <emscripten.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "game/game_flow.h"
#include "host/program_end.h"
#include "platform/web/page_dice.h"
#include "platform/web/web_host.h"
#include "platform/web/web_page.h"

namespace {

// The page's choice of dice: it lasts from one start of the program to the next.
struct DiceChoice {
  augensumme::PageDice page_dice;
  bool sound = false;
  // The running program's session, while there is one.
  augensumme::Session* session = nullptr;

  void Apply() {
    if (session != nullptr) session->sound_dice = sound ? &page_dice : nullptr;
  }
  static DiceChoice& Dice() {
    static DiceChoice choice;
    return choice;
  }
};

// The page follows the program through the game's observers: the statistics panel and the
// throw list take the same throws as the replay tool's throw log.
void TellPageThrow(const augensumme::GameState& g) {
  const augensumme::ThrowRecord r = augensumme::LastThrow(g);
  augensumme_throw_shown(static_cast<double>(r.number), r.die1, r.die2, r.sum,
                         r.source == augensumme::DiceSource::kGenerator ? 1 : 0);
}

void TellPageScreen(augensumme::Screen screen, const augensumme::GameState& g) {
  using augensumme::Screen;
  if (screen != Screen::kBoard) {
    augensumme_show_screen(screen == Screen::kTitle ? 0 : 2, 0, 0);
    return;
  }
  const augensumme::Mode mode = augensumme::ModeOf(g);
  augensumme_show_screen(1, augensumme::ModeNumber(mode), augensumme::RunLength(mode));
}

void RunOnce() {
  augensumme::WebHost host;
  // The session holds the whole picture: keep it off the stack.
  auto session = std::make_unique<augensumme::Session>(host);
  DiceChoice& dice = DiceChoice::Dice();
  dice.session = session.get();
  dice.Apply();
  augensumme_show_state(1);
  try {
    augensumme::RunProgram(*session, {.made = {}, .shown = TellPageThrow}, TellPageScreen);
  } catch (const augensumme::ProgramEnd&) {
    // Every end, a fatal error included, leaves a blank picture.
    host.ClosePicture();
  }
  dice.session = nullptr;
  augensumme_show_state(0);
}

}  // namespace

// The page's "start again" button.
extern "C" EMSCRIPTEN_KEEPALIVE void augensumme_start() {
  RunOnce();
}

// The page's switch of the dice: 1 the sound dice of the page, 0 the program's own, from the
// next throw on.
extern "C" EMSCRIPTEN_KEEPALIVE void augensumme_choose_dice(int source) {
  DiceChoice& dice = DiceChoice::Dice();
  dice.sound = source == 1;
  dice.Apply();
}

// Makes the sound dice those of the replay tool's --fair-dice SEED, for tests and reproducible
// pictures; a seed that is no whole number from 0 to 2^53 - 1 is ignored.
extern "C" EMSCRIPTEN_KEEPALIVE void augensumme_seed_dice(double seed) {
  if (!(seed >= 0) || seed > static_cast<double>(augensumme::SeededDice::kMaxSeed) ||
      std::floor(seed) != seed) {
    return;
  }
  DiceChoice::Dice().page_dice.Seed(static_cast<std::uint64_t>(seed));
}

int main() {
  RunOnce();
  return 0;
}
