// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <optional>

#include "host/key_event.h"

namespace augensumme {

// The keys whose codes follow the PC keyboard's rules rather than the typed text. A host
// finds which of them a native key event is; PcKeyEvent gives the code.
// clang-format off
enum class PcKey : std::uint8_t {
  // Letters, by the letter the user's layout gives the key. ORDER: A to Z.
  kA, kB, kC, kD, kE, kF, kG, kH, kI, kJ, kK, kL, kM,
  kN, kO, kP, kQ, kR, kS, kT, kU, kV, kW, kX, kY, kZ,
  // The top row, by position. ORDER: left to right.
  kDigit1, kDigit2, kDigit3, kDigit4, kDigit5, kDigit6, kDigit7, kDigit8, kDigit9, kDigit0,
  kMinus, kEquals,
  // ORDER: F1 to F12.
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
  // The grey cursor keys, and the keypad's when it is not typing digits.
  kHome, kUp, kPageUp, kLeft, kRight, kEnd, kDown, kPageDown, kInsert, kDelete,
  kEscape, kEnter, kBackspace, kTab, kPrintScreen,
};
// clang-format on

// The n-th key of a range: LetterKey(0) is kA, TopRowKey(9) is kDigit0, FunctionKey(1) is kF1.
constexpr PcKey LetterKey(int index) {
  return static_cast<PcKey>(static_cast<int>(PcKey::kA) + index);
}
constexpr PcKey TopRowKey(int index) {
  return static_cast<PcKey>(static_cast<int>(PcKey::kDigit1) + index);
}
constexpr PcKey FunctionKey(int n) {
  return static_cast<PcKey>(static_cast<int>(PcKey::kF1) + n - 1);
}

// The modifiers held, as the PC sees them: a host reports AltGr as neither Ctrl nor Alt.
struct PcModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// The key event the PC keyboard gives for `key` with `held`, or nothing when it gives none
// the program knows. Plain letters and top-row keys give nothing here: their characters
// arrive as typed text, and a key must never arrive twice.
std::optional<KeyEvent> PcKeyEvent(PcKey key, PcModifiers held);

}  // namespace augensumme
