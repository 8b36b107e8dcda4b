// SPDX-License-Identifier: GPL-2.0-or-later
// augensumme: two dice thrown again and again, their sums counted on a histogram.
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "app/icon.h"
#include "app/program_options.h"
#include "app/throw_log_file.h"
#include "app/throws_csv.h"
#include "game/game_flow.h"
#include "host/program_end.h"
#include "platform/posix/out_of_memory.h"
#include "platform/posix/standard_descriptors.h"
#include "platform/posix/system_dice.h"
#include "platform/sdl/picture_file.h"
#include "platform/sdl/sdl_host.h"

namespace {
// The window icon's size: twice the drawn icon, so its pixels stay square.
constexpr int kWindowIconPx = 64;
constexpr int kExitBadArguments = 2;
constexpr int kExitWriteFailed = 1;
constexpr int kExitNoFairDice = 1;
}  // namespace

int main(int argc, char** argv) {
  augensumme::OpenClosedStandardDescriptors();
  augensumme::EndOnOutOfMemory("augensumme");
  std::string error;
  const auto options =
      augensumme::ParseProgramArguments(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "augensumme: %s\n", error.c_str());
    return kExitBadArguments;
  }
  using Action = augensumme::ProgramOptions::Action;
  if (options->action == Action::kHelp) {
    return augensumme::PrintToStandardOutput(
        "augensumme", augensumme::ProgramHelpText(augensumme::PicturesFolder()));
  }
  if (options->action == Action::kVersion) {
    return augensumme::PrintToStandardOutput("augensumme", augensumme::ProgramVersionText());
  }

  // The throws file is taken, or refused, before the window opens.
  std::unique_ptr<augensumme::ThrowLogFile> throw_log;
  if (options->throws_path) {
    throw_log =
        std::make_unique<augensumme::ThrowLogFile>(*options->throws_path, options->window_console);
    if (throw_log->refusal()) {
      std::fprintf(stderr, "augensumme: %s\n", throw_log->refusal()->c_str());
      return kExitBadArguments;
    }
  }

  // The host and the session hold whole pictures: on the heap, where running out of memory is a
  // message, not a stack that cannot grow.
  augensumme::SystemDice fair_dice;
  if (options->fair_dice && !fair_dice.Available(error)) {
    std::fprintf(stderr, "augensumme: --fair-dice: %s\n", error.c_str());
    return kExitNoFairDice;
  }
  const auto host_ptr = std::make_unique<augensumme::SdlHost>();
  augensumme::SdlHost& host = *host_ptr;
  host.SetWindowIconMaker([] {
    augensumme::IconImage icon =
        augensumme::ScaleIcon(augensumme::DrawIconPicture(), kWindowIconPx);
    return augensumme::SdlHost::WindowIcon{std::move(icon.argb), icon.size_px, icon.size_px};
  });
  host.SetStartFullscreen(options->fullscreen);
  host.SetWindowIsConsole(options->window_console);
  const auto session_ptr = std::make_unique<augensumme::Session>(host);
  augensumme::Session& session = *session_ptr;
  if (options->fair_dice) session.sound_dice = &fair_dice;
  // The throws as the page writes them, each as it is made (as the replay tool logs them), in
  // the page's sessions; a file that has sessions already gets the next numbers.
  augensumme::SessionNumbers sessions(throw_log ? throw_log->last_session() : 0);
  const augensumme::ThrowObserver log_throw = [&](const augensumme::GameState& g) {
    const long long session_number = sessions.ThrowShown();
    const augensumme::ThrowRecord r = augensumme::LastThrow(g);
    throw_log->Write(
        augensumme::ThrowsCsvLine(session_number, r.number, r.die1, r.die2, r.sum, r.source));
  };
  const augensumme::ScreenObserver count_session = [&](augensumme::Screen screen,
                                                       const augensumme::GameState&) {
    if (screen == augensumme::Screen::kTitle) sessions.TitleShown();
  };
  try {
    if (throw_log) {
      augensumme::RunProgram(session, {.made = log_throw, .shown = {}}, count_session);
    } else {
      augensumme::RunProgram(session);
    }
  } catch (const augensumme::ProgramEnd& end) {
    // Every end, a fatal error included, gives status 0; the display is given back first.
    // Only output that could not be written is a failure.
    host.ClosePicture();
    if (end.reason == augensumme::ProgramEnd::Reason::kOutputFailed) return kExitWriteFailed;
  }
  // Throws that were asked for but are not all in the file (said on standard error already).
  if (throw_log && throw_log->failed()) return kExitWriteFailed;
  return 0;
}
