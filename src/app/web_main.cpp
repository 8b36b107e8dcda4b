// SPDX-License-Identifier: GPL-2.0-or-later
// augensumme in a browser page: two dice thrown again and again, their sums counted on a
// histogram. When the program ends the page offers to start it again.
#include <emscripten.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "game/game_flow.h"
#include "host/seeded_dice.h"
#include "platform/web/browser_dice.h"
#include "platform/web/web_host.h"
#include "platform/web/web_page.h"

namespace {

// The dice the page has chosen (augensumme_use_dice); they outlive every run, as the page's
// choice does.
augensumme::BrowserDice browser_dice;
std::optional<augensumme::SeededDice> seeded_dice;
augensumme::SoundDice* chosen_dice = nullptr;  // null: the program's own

// The run's host and session outlive the run's frames: a run ends by dropping them
// (platform/web/web_run_end.cpp), and augensumme_run_ended frees these.
std::unique_ptr<augensumme::WebHost> host;
std::unique_ptr<augensumme::Session> session;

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

void StartRun() {
  if (session) return;  // one run at a time: a run going on keeps going
  host = std::make_unique<augensumme::WebHost>();
  // The session holds the whole picture: keep it off the stack.
  session = std::make_unique<augensumme::Session>(*host);
  session->sound_dice = chosen_dice;
  augensumme_show_state(1);
  augensumme::RunProgram(*session, {.made = {}, .shown = TellPageThrow}, TellPageScreen);
}

}  // namespace

// The dice of every throw from the next one on, until the page chooses again (a run started
// again keeps the choice): `source` 0 the program's own (its generator reseeded from the clock,
// at most one throw per clock value: "Uhr"), 1 the browser's generator (augensumme_sound_die:
// "Zufallsgenerator"), 2 the seeded generator of augensumme-replay --fair-dice SEED with `seed`
// (a whole number 0 to 2^53 - 1; recorded as "Zufallsgenerator"), started afresh by each call,
// so that the page's throws are the replay's. Returns 1, or 0 for a source or seed it does not
// know (the choice then stays as it was).
extern "C" EMSCRIPTEN_KEEPALIVE int augensumme_use_dice(int source, double seed) {
  switch (source) {
    case 0:
      chosen_dice = nullptr;
      break;
    case 1:
      chosen_dice = &browser_dice;
      break;
    case 2:
      if (!(seed >= 0 && seed <= static_cast<double>(augensumme::SeededDice::kMaxSeed)) ||
          seed != static_cast<double>(static_cast<std::uint64_t>(seed))) {
        return 0;
      }
      seeded_dice.emplace(static_cast<std::uint64_t>(seed));
      chosen_dice = &*seeded_dice;
      break;
    default:
      return 0;
  }
  if (session) session->sound_dice = chosen_dice;
  return 1;
}

// The page's "start again" button.
extern "C" EMSCRIPTEN_KEEPALIVE void augensumme_start() {
  StartRun();
}

// Called by the page once a run has ended and its frames are gone. Every end, a fatal error
// included, leaves a blank picture.
extern "C" EMSCRIPTEN_KEEPALIVE void augensumme_run_ended() {
  if (host) host->ClosePicture();
  session.reset();
  host.reset();
  augensumme_show_state(0);
}

int main() {
  StartRun();
  return 0;
}
