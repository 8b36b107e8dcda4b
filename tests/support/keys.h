// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <ostream>
#include <string>

#include "host/key_event.h"
#include "host/pc_keyboard.h"

namespace augensumme {

// Shorthands for the two kinds of key event in tables of cases.
constexpr KeyEvent Char(std::uint8_t code) {
  return KeyEvent::Character(code);
}
constexpr KeyEvent Scan(std::uint8_t code) {
  return KeyEvent::Scan(code);
}

// Names for test output and test names: "F11", "Digit0", "PageUp".
inline std::string PcKeyName(PcKey key) {
  const int k = static_cast<int>(key);
  if (key <= PcKey::kZ) return std::string(1, static_cast<char>('A' + k));
  if (key <= PcKey::kDigit0) {
    const int index = k - static_cast<int>(PcKey::kDigit1);
    return std::string("Digit").append(std::to_string((index + 1) % 10));
  }
  if (key >= PcKey::kF1 && key <= PcKey::kF12) {
    return std::string("F").append(std::to_string(k - static_cast<int>(PcKey::kF1) + 1));
  }
  // ORDER: PcKey kMinus, kEquals, then kHome to kPrintScreen.
  static constexpr std::array<const char*, 17> kOthers = {
      "Minus",  "Equals", "Home",      "Up",       "PageUp",     "Left",
      "Right",  "End",    "Down",      "PageDown", "Insert",     "Delete",
      "Escape", "Enter",  "Backspace", "Tab",      "PrintScreen"};
  const int other = key <= PcKey::kEquals ? k - static_cast<int>(PcKey::kMinus)
                                          : 2 + k - static_cast<int>(PcKey::kHome);
  return kOthers[static_cast<std::size_t>(other)];
}

inline void PrintTo(PcKey key, std::ostream* out) {
  *out << PcKeyName(key);
}

// "char 27" or "scan 3B" rather than a dump of the struct's two bytes.
inline void PrintTo(const KeyEvent& key, std::ostream* out) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  if (key.character != 0) {
    *out << "char " << static_cast<int>(key.character);
  } else {
    *out << "scan " << kHex[key.scan_code >> 4] << kHex[key.scan_code & 15];
  }
}

}  // namespace augensumme
