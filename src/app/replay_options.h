// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/key_event.h"

namespace augensumme {

// What a run of the replay tool does.
struct ReplayOptions {
  std::vector<KeyEvent> keys;
  std::uint32_t clock_start_ms = 12 * 3600 * 1000;
  std::uint32_t tick_ms = 10;
  std::optional<std::string> png_path;
  std::optional<std::string> raw_path;
  std::optional<std::string> throws_path;
  std::optional<std::string> frames_dir;
  // --fair-dice SEED: every throw's dice from the seeded generator (host/seeded_dice.h).
  std::optional<std::uint64_t> fair_dice_seed;
};

// The replay tool's command line: a run, or a request for its help or version.
struct ReplayCommand {
  enum class Action { kRun, kHelp, kVersion };
  Action action = Action::kRun;
  ReplayOptions options;
};

// The keys of a script: UTF-8 text with the escapes \e \r \\ \xNN and \kNN. On a bad script
// returns nothing and says why in `error`, naming the byte where it went wrong.
std::optional<std::vector<KeyEvent>> ParseKeyScript(std::string_view script, std::string& error);

// "HH:MM:SS.cc" (the hundredths may be left out) as milliseconds since midnight.
std::optional<std::uint32_t> ParseClock(std::string_view text);

// The whole text of the key script of --keys-file FILE: a file, or "-" for standard input.
// Nothing when it cannot be read, with `error`.
using ScriptReader =
    std::function<std::optional<std::string>(const std::string& file, std::string& error)>;
std::optional<std::string> ReadScriptFile(const std::string& file, std::string& error);

// The whole command line (without the program name); nothing on bad arguments, with a one-line
// `error`. Options take their value as the next argument or after "=" (--keys=3).
std::optional<ReplayCommand> ParseReplayArguments(const std::vector<std::string>& arguments,
                                                  std::string& error,
                                                  const ScriptReader& read_script = ReadScriptFile);

// What --help prints for the tool named `tool`.
std::string ReplayHelpText(std::string_view tool);
// What --version prints, one line.
std::string ReplayVersionText(std::string_view tool);

}  // namespace augensumme
