#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace augensumme {

// An argument as a message may show it: bytes outside printable ASCII as \xNN, and a long
// value cut short with the count of bytes left out, so that a message stays one short line
// and never sends control sequences to the terminal.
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
