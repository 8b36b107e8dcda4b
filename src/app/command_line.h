// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace augensumme {

// Text as a message may show it: control characters, bytes that are not UTF-8 and the
// invisible characters that reorder a line as \xNN, and anything past `max_bytes` cut off with
// the count of bytes left out, so that a message stays one line and never sends control
// sequences to the terminal. Letters such as "ü" stay as they are.
std::string ShownText(std::string_view text, std::size_t max_bytes);

// An argument as a message shows it: ShownText, cut after 160 bytes.
std::string ShownArgument(std::string_view argument);

// "--name=value" as its name and value; "--name" alone as its name and no value.
struct LongOption {
  std::string_view name;
  std::optional<std::string_view> value;
};
LongOption SplitLongOption(std::string_view argument);

// Writes `text` to standard output: 0 when all of it got there, else a message on standard
// error naming `tool` and 1.
int PrintToStandardOutput(std::string_view tool, std::string_view text);

}  // namespace augensumme
