// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/web_keymap.h"

#include <array>
#include <cstdint>

#include "host/cp437.h"
#include "host/pc_keyboard.h"

namespace augensumme {
namespace {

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

// The letter of a key: from the layout when it gives a Latin letter, else the position.
std::optional<PcKey> Letter(const BrowserKey& key) {
  if (key.key.size() == 1) {
    const char c = key.key[0];
    if (c >= 'a' && c <= 'z') return LetterKey(c - 'a');
    if (c >= 'A' && c <= 'Z') return LetterKey(c - 'A');
  }
  if (key.code.size() == 4 && key.code.substr(0, 3) == "Key") {
    const char c = key.code[3];
    if (c >= 'A' && c <= 'Z') return LetterKey(c - 'A');
  }
  return std::nullopt;
}

// "F1" ... "F12" by position.
std::optional<PcKey> Function(std::string_view code) {
  if (code.size() < 2 || code.size() > 3 || code[0] != 'F') return std::nullopt;
  int n = 0;
  for (const char c : code.substr(1)) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n < 1 || n > 12) return std::nullopt;
  return FunctionKey(n);
}

// The top row by position: "Digit1" ... "Digit0", "Minus", "Equal".
std::optional<PcKey> TopRow(std::string_view code) {
  if (code.size() == 6 && code.substr(0, 5) == "Digit") {
    const char c = code[5];
    if (c >= '1' && c <= '9') return TopRowKey(c - '1');
    if (c == '0') return PcKey::kDigit0;
  }
  if (code == "Minus") return PcKey::kMinus;
  if (code == "Equal") return PcKey::kEquals;
  return std::nullopt;
}

struct NamedKey {
  std::string_view name;
  PcKey key;
};

// Keys by their KeyboardEvent.key name. The browser names the keypad's cursor keys like the
// grey ones when NumLock is off, and gives digits when it is on.
constexpr std::array<NamedKey, 15> kNamedKeys = {{{"Home", PcKey::kHome},
                                                  {"ArrowUp", PcKey::kUp},
                                                  {"PageUp", PcKey::kPageUp},
                                                  {"ArrowLeft", PcKey::kLeft},
                                                  {"ArrowRight", PcKey::kRight},
                                                  {"End", PcKey::kEnd},
                                                  {"ArrowDown", PcKey::kDown},
                                                  {"PageDown", PcKey::kPageDown},
                                                  {"Insert", PcKey::kInsert},
                                                  {"Delete", PcKey::kDelete},
                                                  {"Escape", PcKey::kEscape},
                                                  {"Enter", PcKey::kEnter},
                                                  {"Backspace", PcKey::kBackspace},
                                                  {"Tab", PcKey::kTab},
                                                  {"PrintScreen", PcKey::kPrintScreen}}};

// Which PC key a browser key is, for the keys that do not type a character.
std::optional<PcKey> PcKeyOf(const BrowserKey& key) {
  if (auto f = Function(key.code)) return f;
  for (const NamedKey& named : kNamedKeys) {
    if (key.key == named.name) return named.key;
  }
  if (key.code == "PrintScreen") return PcKey::kPrintScreen;
  if (auto letter = Letter(key)) return letter;
  return TopRow(key.code);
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

  const auto pc = PcKeyOf(key);
  if (!pc) return std::nullopt;
  return PcKeyEvent(*pc, PcModifiers{key.shift, key.ctrl, key.alt});
}

}  // namespace augensumme
