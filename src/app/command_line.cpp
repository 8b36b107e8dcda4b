// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/cp437.h"

namespace augensumme {
namespace {

// Bytes of an argument that a message shows before it cuts the rest.
constexpr std::size_t kShownArgumentBytes = 160;

// Characters that change how a line reads without showing: zero-width marks and the
// direction overrides and isolates.
bool Invisible(char32_t c) {
  // The second range also holds the line and paragraph separators U+2028 and U+2029, which could
  // split a one-line message.
  return (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

void AppendEscaped(std::string& shown, std::string_view bytes) {
  for (const char c : bytes) {
    char hex[5];
    // The cast keeps a negative char from being widened with its sign: byte 0xFC prints as \xFC,
    // four characters and the terminating zero.
    std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
    shown += hex;
  }
}

}  // namespace

std::string ShownText(std::string_view text, std::size_t max_bytes) {
  std::string shown;
  std::size_t i = 0;
  // The limit is tested only where a character starts, so a multi-byte letter that begins inside
  // it is shown whole.
  while (i < text.size() && i < max_bytes) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte < 0x7F) {
      shown += text[i++];
      continue;
    }
    const auto decoded = DecodeUtf8(text, i);
    // Bytes that do not decode are taken one at a time, so the scan resumes at the very next byte.
    const std::size_t length = decoded ? decoded->length : 1;
    const bool letter = decoded && decoded->character >= 0xA0 && !Invisible(decoded->character);
    if (letter) {
      shown += text.substr(i, length);
    } else {
      AppendEscaped(shown, text.substr(i, length));
    }
    i += length;
  }
  if (i < text.size()) shown += "... (" + std::to_string(text.size() - i) + " more bytes)";
  return shown;
}

std::string ShownArgument(std::string_view argument) {
  return ShownText(argument, kShownArgumentBytes);
}

LongOption SplitLongOption(std::string_view argument) {
  const std::size_t equals = argument.find('=');
  // The first '=' splits: "--a=b=c" gives "--a" and "b=c", and "--a=" gives an empty value, which
  // differs from no value.
  if (!argument.starts_with("--") || equals == std::string_view::npos) return {argument, {}};
  return {argument.substr(0, equals), argument.substr(equals + 1)};
}

int PrintToStandardOutput(std::string_view tool, std::string_view text) {
  // stdout may be buffered, so a full disk can show up only at the flush.
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    // Saved first, because fprintf may change errno.
    const int error = errno;
    std::fprintf(stderr, "%.*s: standard output: %s\n", static_cast<int>(tool.size()), tool.data(),
                 std::strerror(error));
    return 1;
  }
  return 0;
}

}  // namespace augensumme
