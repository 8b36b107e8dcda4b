// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace augensumme {

// The window program's command line.
struct ProgramOptions {
  enum class Action { kRun, kHelp, kVersion };
  Action action = Action::kRun;
  bool fullscreen = false;
  // --fair-dice: every throw's dice from the system's generator instead of the program's own.
  bool fair_dice = false;
  // --window-console: the window is the console even when standard input or output is a file
  // or a pipe, as a desktop session makes them for every program it starts from its menu.
  bool window_console = false;
  // --throws FILE: where the game's throws are written as they come, as the page's CSV.
  std::optional<std::string> throws_path;
};

// The command line without the program name; nothing on a bad one, with a one-line `error`.
std::optional<ProgramOptions> ParseProgramArguments(const std::vector<std::string>& arguments,
                                                    std::string& error);

// What --help prints; `pictures_folder` is where PrtSc saves on this machine, when known.
std::string ProgramHelpText(const std::optional<std::string>& pictures_folder);

// What --version prints, one line.
std::string ProgramVersionText();

}  // namespace augensumme
