// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/replay_session.h"

#include "game/game_flow.h"
#include "host/program_end.h"

namespace augensumme {
namespace {

// Runs the program on a headless host fed with the options' keys and clock, and keeps the throws
// as text if they are to be written out. The constructor wires the hooks, then Run drives the
// program through two observers, one noting each throw as it is made and one passing on that it
// was shown.
HeadlessHost::Options HostOptions(const ReplayOptions& options) {
  HeadlessHost::Options host;
  host.keys = options.keys;
  host.clock_start_ms = options.clock_start_ms;
  host.tick_ms = options.tick_ms;
  return host;
}

}  // namespace

ReplaySession::ReplaySession(const ReplayOptions& options)
    : host_(HostOptions(options)), session_(host_), keep_throws_(options.throws_path.has_value()) {
  // Looks on_wait up at each call, so a caller may set it after construction, as RunReplay does.
  host_.on_key_poll = [this] {
    if (on_wait) on_wait();
  };
  host_.on_clock_reading = host_.on_key_poll;
  if (options.fair_dice_seed) {
    fair_dice_.emplace(*options.fair_dice_seed);
    session_.sound_dice = &*fair_dice_;
  }
}

bool ReplaySession::Run() {
  try {
    // A throw is written down when it is made: a run stopped in its display still made it.
    const ThrowObservers observers{
        .made =
            [this](const GameState& g) {
              if (!keep_throws_) return;
              const ThrowRecord r = LastThrow(g);
              throws_ += std::to_string(r.number) + ' ' + std::to_string(r.die1) + ' ' +
                         std::to_string(r.die2) + ' ' + std::to_string(r.sum) + '\n';
            },
        .shown =
            [this](const GameState&) {
              if (on_throw_shown) on_throw_shown();
            },
    };
    RunProgram(session_, observers);
  } catch (const ProgramEnd& end) {
    // Any other early end, such as a script out of keys, counts as a normal run.
    return end.reason != ProgramEnd::Reason::kPauseLimit;
  }
  return true;
}

}  // namespace augensumme
