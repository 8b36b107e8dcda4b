#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_event.h"

namespace augensumme {

// The command line of the replay tool.
struct ReplayOptions {
  std::vector<KeyEvent> keys;
  std::uint32_t clock_start_ms = 12 * 3600 * 1000;
  std::uint32_t tick_ms = 10;
  std::optional<std::string> png_path;
  std::optional<std::string> raw_path;
  std::optional<std::string> throws_path;
  std::optional<std::string> frames_dir;
};

// The keys of a script: UTF-8 text with the escapes \e \r \\ \xNN and \kNN. On a bad script
// returns nothing and says why in `error`.
std::optional<std::vector<KeyEvent>> ParseKeyScript(std::string_view script, std::string& error);

// "HH:MM:SS.cc" (the hundredths may be left out) as milliseconds since midnight.
std::optional<std::uint32_t> ParseClock(std::string_view text);

// The whole command line (without the program name); nothing on bad arguments, with `error`.
std::optional<ReplayOptions> ParseReplayArguments(const std::vector<std::string>& arguments,
                                                  std::string& error);

}  // namespace augensumme
