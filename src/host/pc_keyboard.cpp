// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/pc_keyboard.h"

#include <array>

namespace augensumme {
namespace {

constexpr bool InRange(PcKey key, PcKey first, PcKey last) {
  return key >= first && key <= last;
}

constexpr int Offset(PcKey key, PcKey first) {
  return static_cast<int>(key) - static_cast<int>(first);
}

// PC scan codes of the letters (the keys' positions on a QWERTY keyboard). ORDER: PcKey A-Z.
constexpr std::array<std::uint8_t, 26> kLetterScanCodes = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// F1-F10 and F11-F12 each count up from a base per modifier; Alt wins over Ctrl, Ctrl over
// Shift.
std::uint8_t FunctionScanCode(PcKey key, PcModifiers held) {
  if (key <= PcKey::kF10) {
    const int base = held.alt ? 0x68 : held.ctrl ? 0x5E : held.shift ? 0x54 : 0x3B;
    return static_cast<std::uint8_t>(base + Offset(key, PcKey::kF1));
  }
  const int base = held.alt ? 0x8B : held.ctrl ? 0x89 : held.shift ? 0x87 : 0x85;
  return static_cast<std::uint8_t>(base + Offset(key, PcKey::kF11));
}

struct CursorCodes {
  std::uint8_t plain;
  std::uint8_t ctrl;  // 0: Ctrl with this key gives no code
};

// ORDER: PcKey kHome to kDelete. Shift changes nothing; Alt gives no code.
constexpr std::array<CursorCodes, 10> kCursorCodes = {{{0x47, 0x77},
                                                       {0x48, 0},
                                                       {0x49, 0x84},
                                                       {0x4B, 0x73},
                                                       {0x4D, 0x74},
                                                       {0x4F, 0x75},
                                                       {0x50, 0},
                                                       {0x51, 0x76},
                                                       {0x52, 0},
                                                       {0x53, 0}}};

std::optional<KeyEvent> CursorKeyEvent(PcKey key, PcModifiers held) {
  if (held.alt) return std::nullopt;
  const CursorCodes& codes = kCursorCodes[static_cast<std::size_t>(Offset(key, PcKey::kHome))];
  const std::uint8_t scan = held.ctrl ? codes.ctrl : codes.plain;
  if (scan == 0) return std::nullopt;
  return KeyEvent::Scan(scan);
}

// Alt + a letter gives its scan code, Ctrl + a letter its control character 1-26.
std::optional<KeyEvent> LetterKeyEvent(PcKey key, PcModifiers held) {
  const int letter = Offset(key, PcKey::kA);
  if (held.alt && !held.ctrl) {
    return KeyEvent::Scan(kLetterScanCodes[static_cast<std::size_t>(letter)]);
  }
  if (held.ctrl && !held.alt) return KeyEvent::Character(static_cast<std::uint8_t>(letter + 1));
  return std::nullopt;
}

// Alt + 1 ... 0, -, = give 78-83; Ctrl + 2 gives 03 (the PC's NUL key).
std::optional<KeyEvent> TopRowKeyEvent(PcKey key, PcModifiers held) {
  if (held.alt && !held.ctrl) {
    return KeyEvent::Scan(static_cast<std::uint8_t>(0x78 + Offset(key, PcKey::kDigit1)));
  }
  if (held.ctrl && !held.alt && key == PcKey::kDigit2) return KeyEvent::Scan(0x03);
  return std::nullopt;
}

}  // namespace

std::optional<KeyEvent> PcKeyEvent(PcKey key, PcModifiers held) {
  if (InRange(key, PcKey::kA, PcKey::kZ)) return LetterKeyEvent(key, held);
  if (InRange(key, PcKey::kDigit1, PcKey::kEquals)) return TopRowKeyEvent(key, held);
  if (InRange(key, PcKey::kF1, PcKey::kF12)) return KeyEvent::Scan(FunctionScanCode(key, held));
  if (InRange(key, PcKey::kHome, PcKey::kDelete)) return CursorKeyEvent(key, held);
  switch (key) {
    case PcKey::kEscape:
      if (held.alt) return std::nullopt;
      return KeyEvent::Character(27);
    case PcKey::kEnter:
      // Alt+Enter belongs to the window (fullscreen), never to the game.
      if (held.alt) return std::nullopt;
      return KeyEvent::Character(13);
    case PcKey::kBackspace:
      if (held.alt) return std::nullopt;
      return KeyEvent::Character(8);
    case PcKey::kTab:
      if (held.alt || held.ctrl) return std::nullopt;
      return held.shift ? KeyEvent::Scan(0x0F) : KeyEvent::Character(9);
    case PcKey::kPrintScreen:
      // PrtSc alone has no code; only Ctrl+PrtSc does.
      if (held.ctrl && !held.alt) return KeyEvent::Scan(0x72);
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

}  // namespace augensumme
