// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>

namespace augensumme {

// One key as the keyboard delivers it: a character code 1-255, or, for a key without a
// character, character 0 and the key's PC keyboard scan code.
struct KeyEvent {
  std::uint8_t character = 0;
  std::uint8_t scan_code = 0;

  static constexpr KeyEvent Character(std::uint8_t code) { return KeyEvent{code, 0}; }
  static constexpr KeyEvent Scan(std::uint8_t code) { return KeyEvent{0, code}; }
  friend constexpr bool operator==(KeyEvent, KeyEvent) = default;
};

}  // namespace augensumme
