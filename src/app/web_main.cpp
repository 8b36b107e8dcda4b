// SPDX-License-Identifier: GPL-2.0-or-later
// augensumme in a browser page: two dice thrown again and again, their sums counted on a
// histogram. When the program ends the page offers to start it again.
#include <emscripten.h>

#include <memory>

#include "game/game_flow.h"
#include "host/program_end.h"
#include "platform/web/web_host.h"
#include "platform/web/web_page.h"

namespace {

// The page follows the program through the game's observers: the statistics panel and the
// throw list take the same throws as the replay tool's throw log.
void TellPageThrow(const augensumme::GameState& g) {
  const augensumme::ThrowRecord r = augensumme::LastThrow(g);
  augensumme_throw_shown(static_cast<double>(r.number), r.die1, r.die2, r.sum);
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
  augensumme_show_state(1);
  try {
    augensumme::RunProgram(*session, {.made = {}, .shown = TellPageThrow}, TellPageScreen);
  } catch (const augensumme::ProgramEnd&) {
    // Every end, a fatal error included, leaves a blank picture.
    host.ClosePicture();
  }
  augensumme_show_state(0);
}

}  // namespace

// The page's "start again" button.
extern "C" EMSCRIPTEN_KEEPALIVE void augensumme_start() {
  RunOnce();
}

int main() {
  RunOnce();
  return 0;
}
