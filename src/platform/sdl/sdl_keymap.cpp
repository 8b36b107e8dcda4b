// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sdl/sdl_keymap.h"

#include "host/cp437.h"
#include "host/pc_keyboard.h"

namespace augensumme {
namespace {

// AltGr arrives as the mode key on X11 and as left Ctrl + right Alt on Windows; both are a
// way of typing characters, not a Ctrl or Alt chord.
bool IsAltGr(Uint16 mod) {
  return (mod & KMOD_MODE) != 0 || ((mod & KMOD_LCTRL) != 0 && (mod & KMOD_RALT) != 0);
}

PcModifiers ReadModifiers(Uint16 mod) {
  PcModifiers m;
  m.shift = (mod & KMOD_SHIFT) != 0;
  if (!IsAltGr(mod)) {
    m.ctrl = (mod & KMOD_CTRL) != 0;
    m.alt = (mod & KMOD_ALT) != 0;
  }
  return m;
}

// The keypad's keys when it is not typing digits (NumLock off, or on with Shift held);
// keypad digits arrive as text.
std::optional<PcKey> KeypadCursorKey(SDL_Scancode code, Uint16 mod) {
  const bool num_lock = (mod & KMOD_NUM) != 0;
  const bool shift = (mod & KMOD_SHIFT) != 0;
  if (num_lock != shift) return std::nullopt;
  switch (code) {
    case SDL_SCANCODE_KP_7:
      return PcKey::kHome;
    case SDL_SCANCODE_KP_8:
      return PcKey::kUp;
    case SDL_SCANCODE_KP_9:
      return PcKey::kPageUp;
    case SDL_SCANCODE_KP_4:
      return PcKey::kLeft;
    case SDL_SCANCODE_KP_6:
      return PcKey::kRight;
    case SDL_SCANCODE_KP_1:
      return PcKey::kEnd;
    case SDL_SCANCODE_KP_2:
      return PcKey::kDown;
    case SDL_SCANCODE_KP_3:
      return PcKey::kPageDown;
    case SDL_SCANCODE_KP_0:
      return PcKey::kInsert;
    case SDL_SCANCODE_KP_PERIOD:
      return PcKey::kDelete;
    default:
      return std::nullopt;
  }
}

std::optional<PcKey> NamedKey(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_HOME:
      return PcKey::kHome;
    case SDL_SCANCODE_UP:
      return PcKey::kUp;
    case SDL_SCANCODE_PAGEUP:
      return PcKey::kPageUp;
    case SDL_SCANCODE_LEFT:
      return PcKey::kLeft;
    case SDL_SCANCODE_RIGHT:
      return PcKey::kRight;
    case SDL_SCANCODE_END:
      return PcKey::kEnd;
    case SDL_SCANCODE_DOWN:
      return PcKey::kDown;
    case SDL_SCANCODE_PAGEDOWN:
      return PcKey::kPageDown;
    case SDL_SCANCODE_INSERT:
      return PcKey::kInsert;
    case SDL_SCANCODE_DELETE:
      return PcKey::kDelete;
    case SDL_SCANCODE_ESCAPE:
      return PcKey::kEscape;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER:
      return PcKey::kEnter;
    case SDL_SCANCODE_BACKSPACE:
      return PcKey::kBackspace;
    case SDL_SCANCODE_TAB:
      return PcKey::kTab;
    case SDL_SCANCODE_PRINTSCREEN:
      return PcKey::kPrintScreen;
    default:
      return std::nullopt;
  }
}

// Which PC key an SDL key is. Letters by the layout when it gives a Latin letter, else by
// position; everything else by position.
std::optional<PcKey> PcKeyOf(const SDL_Keysym& key) {
  const SDL_Scancode code = key.scancode;
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
    return FunctionKey(1 + static_cast<int>(code - SDL_SCANCODE_F1));
  }
  if (auto pc = NamedKey(code)) return pc;
  if (auto pc = KeypadCursorKey(code, key.mod)) return pc;
  if (key.sym >= SDLK_a && key.sym <= SDLK_z) return LetterKey(static_cast<int>(key.sym - SDLK_a));
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
    return LetterKey(static_cast<int>(code - SDL_SCANCODE_A));
  }
  // SDL numbers the top row 1 ... 9, 0, as the PC does.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_0) {
    return TopRowKey(static_cast<int>(code - SDL_SCANCODE_1));
  }
  if (code == SDL_SCANCODE_MINUS) return PcKey::kMinus;
  if (code == SDL_SCANCODE_EQUALS) return PcKey::kEquals;
  return std::nullopt;
}

}  // namespace

std::optional<KeyEvent> MapKeyDown(const SDL_Keysym& key) {
  const auto pc = PcKeyOf(key);
  if (!pc) return std::nullopt;
  return PcKeyEvent(*pc, ReadModifiers(key.mod));
}

bool AcceptsTextInput(Uint16 modifiers) {
  const PcModifiers m = ReadModifiers(modifiers);
  return !m.ctrl && !m.alt;
}

std::vector<KeyEvent> MapTextInput(std::string_view utf8) {
  std::vector<KeyEvent> keys;
  for (const char byte : Utf8ToCp437(utf8)) {
    const auto code = static_cast<std::uint8_t>(byte);
    // Text input carries printable characters only; a control byte here is no key.
    if (code >= 0x20) keys.push_back(KeyEvent::Character(code));
  }
  return keys;
}

}  // namespace augensumme
