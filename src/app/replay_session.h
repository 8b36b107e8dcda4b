// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/replay_options.h"
#include "game/session.h"
#include "host/seeded_dice.h"
#include "platform/headless/headless_host.h"

namespace augensumme {

// One run of the replay tool: the program on a headless host with the options' keys and
// clock, the throws it made written down as the tool's lines "THROW DIE1 DIE2 SUM" when the
// options ask for them (--throws); otherwise nothing is kept of them.
class ReplaySession {
 public:
  explicit ReplaySession(const ReplayOptions& options);
  ReplaySession(const ReplaySession&) = delete;
  ReplaySession& operator=(const ReplaySession&) = delete;

  // Told after every throw has been shown, and at every wait (a key poll or a clock reading).
  std::function<void()> on_throw_shown;
  std::function<void()> on_wait;

  // Runs the program until it ends or asks for a key that is not there. False when it was
  // stopped in a pause that could never end on this clock.
  bool Run();

  const PixelStore& picture() const { return session_.machine.console.Pixels; }
  const std::string& throws() const { return throws_; }

 private:
  HeadlessHost host_;
  Session session_;
  std::optional<SeededDice> fair_dice_;
  bool keep_throws_;
  std::string throws_;
};

}  // namespace augensumme
