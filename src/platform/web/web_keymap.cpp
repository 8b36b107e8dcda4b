#include "platform/web/web_keymap.h"

#include <array>
#include <cstdint>

#include "platform/cp437.h"

namespace augensumme {
namespace {

// PC scan codes of the letters A-Z (the keys' positions on a QWERTY keyboard).
constexpr std::array<std::uint8_t, 26> kLetterScanCodes = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// The one Unicode character of `text`, if it is exactly one valid UTF-8 sequence.
std::optional<char32_t> SingleCharacter(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const auto lead = static_cast<std::uint8_t>(text[0]);
  std::size_t length = 0;
  char32_t value = 0;
  if (lead < 0x80) {
    length = 1;
    value = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    value = lead & 0x07;
  } else {
    return std::nullopt;
  }
  if (text.size() != length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<std::uint8_t>(text[i]);
    if ((byte & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (byte & 0x3F);
  }
  return value;
}

bool IsPrintable(char32_t c) {
  return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0);
}

// The letter of a key, 0-25: from the layout when it gives a Latin letter, else the position.
std::optional<int> LetterIndex(const BrowserKey& key) {
  if (key.key.size() == 1) {
    const char c = key.key[0];
    if (c >= 'a' && c <= 'z') return c - 'a';
    if (c >= 'A' && c <= 'Z') return c - 'A';
  }
  if (key.code.size() == 4 && key.code.substr(0, 3) == "Key") {
    const char c = key.code[3];
    if (c >= 'A' && c <= 'Z') return c - 'A';
  }
  return std::nullopt;
}

// F1-F12 alone and with Shift, Ctrl or Alt (Alt wins over Ctrl, Ctrl over Shift).
std::optional<KeyEvent> FunctionKey(const BrowserKey& key) {
  const std::string_view code = key.code;
  if (code.size() < 2 || code.size() > 3 || code[0] != 'F') return std::nullopt;
  int n = 0;
  for (const char c : code.substr(1)) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n >= 1 && n <= 10) {
    const int base = key.alt ? 0x68 : key.ctrl ? 0x5E : key.shift ? 0x54 : 0x3B;
    return KeyEvent::Scan(static_cast<std::uint8_t>(base + n - 1));
  }
  if (n == 11 || n == 12) {
    const int base = key.alt ? 0x8B : key.ctrl ? 0x89 : key.shift ? 0x87 : 0x85;
    return KeyEvent::Scan(static_cast<std::uint8_t>(base + n - 11));
  }
  return std::nullopt;
}

struct CursorCodes {
  std::string_view name;
  std::uint8_t plain;
  std::uint8_t ctrl;  // 0: the combination has no code the program knows
};

// The grey cursor keys, and the keypad's when it is not typing digits: the browser names
// both alike.
constexpr std::array<CursorCodes, 10> kCursorKeys = {{{"Home", 0x47, 0x77},
                                                      {"ArrowUp", 0x48, 0},
                                                      {"PageUp", 0x49, 0x84},
                                                      {"ArrowLeft", 0x4B, 0x73},
                                                      {"ArrowRight", 0x4D, 0x74},
                                                      {"End", 0x4F, 0x75},
                                                      {"ArrowDown", 0x50, 0},
                                                      {"PageDown", 0x51, 0x76},
                                                      {"Insert", 0x52, 0},
                                                      {"Delete", 0x53, 0}}};

// Alt+1 ... Alt+0, Alt+-, Alt+= by position on the top row.
std::optional<KeyEvent> AltTopRow(std::string_view code) {
  if (code.size() == 6 && code.substr(0, 5) == "Digit") {
    const char c = code[5];
    if (c >= '1' && c <= '9') return KeyEvent::Scan(static_cast<std::uint8_t>(0x78 + c - '1'));
    if (c == '0') return KeyEvent::Scan(0x81);
  }
  if (code == "Minus") return KeyEvent::Scan(0x82);
  if (code == "Equal") return KeyEvent::Scan(0x83);
  return std::nullopt;
}

}  // namespace

std::optional<KeyEvent> MapBrowserKey(const BrowserKey& in) {
  // Shortcuts with the system key belong to the browser and the desktop.
  if (in.meta) return std::nullopt;
  BrowserKey key = in;
  const auto character = SingleCharacter(key.key);
  const bool printable = character && IsPrintable(*character);
  // AltGr reaches the page as Ctrl + Alt on some systems; with a character it is typing.
  if (printable && key.ctrl && key.alt) key.ctrl = key.alt = false;

  if (printable && !key.ctrl && !key.alt) {
    const auto byte = UnicodeToCp437(*character);
    if (!byte || *byte < 0x20) return std::nullopt;
    return KeyEvent::Character(*byte);
  }

  if (auto f = FunctionKey(key)) return f;
  for (const CursorCodes& cursor : kCursorKeys) {
    if (key.key != cursor.name) continue;
    const std::uint8_t scan = key.alt ? 0 : key.ctrl ? cursor.ctrl : cursor.plain;
    if (scan == 0) return std::nullopt;
    return KeyEvent::Scan(scan);
  }

  if (key.key == "Escape" || key.key == "Enter" || key.key == "Backspace") {
    if (key.alt) return std::nullopt;
    return KeyEvent::Character(key.key == "Escape" ? 27 : key.key == "Enter" ? 13 : 8);
  }
  if (key.key == "Tab") {
    if (key.alt || key.ctrl) return std::nullopt;
    return key.shift ? KeyEvent::Scan(0x0F) : KeyEvent::Character(9);
  }
  if (key.key == "PrintScreen" || key.code == "PrintScreen") {
    if (key.ctrl && !key.alt) return KeyEvent::Scan(0x72);
    return std::nullopt;
  }

  if (key.alt && !key.ctrl) {
    if (auto letter = LetterIndex(key)) {
      return KeyEvent::Scan(kLetterScanCodes[static_cast<std::size_t>(*letter)]);
    }
    return AltTopRow(key.code);
  }
  if (key.ctrl && !key.alt) {
    if (auto letter = LetterIndex(key)) {
      return KeyEvent::Character(static_cast<std::uint8_t>(*letter + 1));
    }
    if (key.code == "Digit2") return KeyEvent::Scan(0x03);
  }
  return std::nullopt;
}

}  // namespace augensumme
