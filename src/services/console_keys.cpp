// SPDX-License-Identifier: GPL-2.0-or-later
#include <string>

#include "services/console_keys.h"
#include "services/fatal_error.h"
#include "services/machine.h"

namespace augensumme {
namespace {

// Scan codes of keys without a character that are passed on as the two bytes 0, code.
constexpr bool IsPassedOnScanCode(std::uint8_t code) {
  return code == 0x03 || (code >= 0x0F && code <= 0x19) || (code >= 0x1E && code <= 0x26) ||
         (code >= 0x2C && code <= 0x32) || (code >= 0x3B && code <= 0x44) ||
         (code >= 0x47 && code <= 0x49) || code == 0x4B || code == 0x4D ||
         (code >= 0x4F && code <= 0x8C);
}

// A key with character code 253 is dropped like an unknown key.
constexpr std::uint8_t kDroppedCharacter = 253;

}  // namespace

std::string PollKey(Machine& m) {
  if (m.host.IsInputRedirected()) {
    const auto byte = m.host.ReadInputByte();
    if (!byte) EndProgram(m);
    return std::string(1, static_cast<char>(*byte));
  }
  const auto key = m.host.TakeKey();
  if (!key) return {};
  if (key->character != 0) {
    if (key->character == kDroppedCharacter) return {};
    return std::string(1, static_cast<char>(key->character));
  }
  if (!IsPassedOnScanCode(key->scan_code)) return {};
  return std::string{'\0', static_cast<char>(key->scan_code)};
}

void Beep(Machine& m) {
  if (m.host.IsOutputRedirected()) {
    m.host.WriteOutput("\a");
  } else {
    m.host.Beep();
  }
}

}  // namespace augensumme
