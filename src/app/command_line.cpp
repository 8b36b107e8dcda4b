#include "app/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace augensumme {
namespace {

// Bytes of an argument that a message shows before it cuts the rest.
constexpr std::size_t kShownBytes = 60;

}  // namespace

std::string ShownArgument(std::string_view argument) {
  std::string shown;
  const std::string_view head = argument.substr(0, kShownBytes);
  for (const char c : head) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      shown += c;
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      shown += hex;
    }
  }
  if (argument.size() > head.size()) {
    shown += "... (" + std::to_string(argument.size() - head.size()) + " more bytes)";
  }
  return shown;
}

LongOption SplitLongOption(std::string_view argument) {
  const std::size_t equals = argument.find('=');
  if (!argument.starts_with("--") || equals == std::string_view::npos) return {argument, {}};
  return {argument.substr(0, equals), argument.substr(equals + 1)};
}

int PrintToStandardOutput(std::string_view tool, std::string_view text) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    const int error = errno;
    std::fprintf(stderr, "%.*s: standard output: %s\n", static_cast<int>(tool.size()), tool.data(),
                 std::strerror(error));
    return 1;
  }
  return 0;
}

}  // namespace augensumme
