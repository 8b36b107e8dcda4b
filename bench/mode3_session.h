// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// A mode "3" board on the headless host, ready to run: the program's start and menu are set
// up here, outside any timing. Included both by the benchmarks and by the copy of the core
// that logs pixel writes, so both run exactly the same session.

#include <memory>

#include "game/game_flow.h"
#include "host/program_end.h"
#include "platform/headless/headless_host.h"
#include "services/console_screen.h"
#include "services/console_text.h"

namespace augensumme {

struct Mode3Session {
  Mode3Session() : host(NoKeys()), session(host) {
    SetGraphicsMode(session.machine);
    ClearScreen(session.machine);
    // The menu leaves light grey as the text colour, which the board's lines take.
    SetTextColour(session.machine, 7);
    // Assigned as a character: GCC 12 warns falsely about assigning the literal here.
    session.game.ModeKey.assign(1, '3');
  }

  // Back to where the constructor left the session, on the same machine: the same clock, an
  // empty tally, a cleared screen. Whatever the machine keeps from the run before stays.
  void Restart() {
    host = HeadlessHost(NoKeys());
    ClearScreen(session.machine);
    SetTextColour(session.machine, 7);
    session.game = GameState{};
    session.game.ModeKey.assign(1, '3');
  }

  // The board and its 180 throws; the run ends at the key wait after them.
  void Run() {
    try {
      RunBoard(session);
    } catch (const ProgramEnd&) {
    }
  }

  static HeadlessHost::Options NoKeys() {
    HeadlessHost::Options options;
    options.clock_start_ms = 9 * 3600 * 1000;
    return options;
  }

  HeadlessHost host;
  Session session;
};

}  // namespace augensumme
