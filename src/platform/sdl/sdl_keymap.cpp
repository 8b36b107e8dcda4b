#include "platform/sdl/sdl_keymap.h"

#include <array>

#include "platform/cp437.h"

namespace augensumme {
namespace {

struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool num_lock = false;
};

// AltGr arrives as the mode key on X11 and as left Ctrl + right Alt on Windows; both are a
// way of typing characters, not a Ctrl or Alt chord.
bool IsAltGr(Uint16 mod) {
  return (mod & KMOD_MODE) != 0 || ((mod & KMOD_LCTRL) != 0 && (mod & KMOD_RALT) != 0);
}

Modifiers ReadModifiers(Uint16 mod) {
  Modifiers m;
  m.shift = (mod & KMOD_SHIFT) != 0;
  m.num_lock = (mod & KMOD_NUM) != 0;
  if (!IsAltGr(mod)) {
    m.ctrl = (mod & KMOD_CTRL) != 0;
    m.alt = (mod & KMOD_ALT) != 0;
  }
  return m;
}

// PC scan codes of the letters A-Z (the keys' positions on a QWERTY keyboard).
constexpr std::array<std::uint8_t, 26> kLetterScanCodes = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// The letter of a key, 0-25: from the layout when it gives a Latin letter, else the position.
std::optional<int> LetterIndex(const SDL_Keysym& key) {
  if (key.sym >= SDLK_a && key.sym <= SDLK_z) return static_cast<int>(key.sym - SDLK_a);
  if (key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z) {
    return static_cast<int>(key.scancode - SDL_SCANCODE_A);
  }
  return std::nullopt;
}

// F1-F12 alone and with Shift, Ctrl or Alt (Alt wins over Ctrl, Ctrl over Shift).
std::optional<KeyEvent> FunctionKey(SDL_Scancode code, const Modifiers& m) {
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F10) {
    const int n = code - SDL_SCANCODE_F1;
    const int base = m.alt ? 0x68 : m.ctrl ? 0x5E : m.shift ? 0x54 : 0x3B;
    return KeyEvent::Scan(static_cast<std::uint8_t>(base + n));
  }
  if (code == SDL_SCANCODE_F11 || code == SDL_SCANCODE_F12) {
    const int n = code - SDL_SCANCODE_F11;
    const int base = m.alt ? 0x8B : m.ctrl ? 0x89 : m.shift ? 0x87 : 0x85;
    return KeyEvent::Scan(static_cast<std::uint8_t>(base + n));
  }
  return std::nullopt;
}

enum class Cursor { kNone, kHome, kUp, kPgUp, kLeft, kRight, kEnd, kDown, kPgDn, kIns, kDel };

// The grey cursor keys, and the keypad's when it is not typing digits (NumLock off, or on
// with Shift held); keypad digits arrive as text.
Cursor CursorKey(SDL_Scancode code, const Modifiers& m) {
  switch (code) {
    case SDL_SCANCODE_HOME:
      return Cursor::kHome;
    case SDL_SCANCODE_UP:
      return Cursor::kUp;
    case SDL_SCANCODE_PAGEUP:
      return Cursor::kPgUp;
    case SDL_SCANCODE_LEFT:
      return Cursor::kLeft;
    case SDL_SCANCODE_RIGHT:
      return Cursor::kRight;
    case SDL_SCANCODE_END:
      return Cursor::kEnd;
    case SDL_SCANCODE_DOWN:
      return Cursor::kDown;
    case SDL_SCANCODE_PAGEDOWN:
      return Cursor::kPgDn;
    case SDL_SCANCODE_INSERT:
      return Cursor::kIns;
    case SDL_SCANCODE_DELETE:
      return Cursor::kDel;
    default:
      break;
  }
  if (m.num_lock != m.shift) return Cursor::kNone;
  switch (code) {
    case SDL_SCANCODE_KP_7:
      return Cursor::kHome;
    case SDL_SCANCODE_KP_8:
      return Cursor::kUp;
    case SDL_SCANCODE_KP_9:
      return Cursor::kPgUp;
    case SDL_SCANCODE_KP_4:
      return Cursor::kLeft;
    case SDL_SCANCODE_KP_6:
      return Cursor::kRight;
    case SDL_SCANCODE_KP_1:
      return Cursor::kEnd;
    case SDL_SCANCODE_KP_2:
      return Cursor::kDown;
    case SDL_SCANCODE_KP_3:
      return Cursor::kPgDn;
    case SDL_SCANCODE_KP_0:
      return Cursor::kIns;
    case SDL_SCANCODE_KP_PERIOD:
      return Cursor::kDel;
    default:
      return Cursor::kNone;
  }
}

// Scan codes of the cursor keys alone and with Ctrl; 0 where the combination has none that
// the program knows (Ctrl+Up, Alt+anything, ...).
std::uint8_t CursorScanCode(Cursor key, const Modifiers& m) {
  struct Codes {
    std::uint8_t plain;
    std::uint8_t ctrl;
  };
  constexpr std::array<Codes, 11> kCodes = {{{0, 0},
                                             {0x47, 0x77},
                                             {0x48, 0},
                                             {0x49, 0x84},
                                             {0x4B, 0x73},
                                             {0x4D, 0x74},
                                             {0x4F, 0x75},
                                             {0x50, 0},
                                             {0x51, 0x76},
                                             {0x52, 0},
                                             {0x53, 0}}};
  if (m.alt) return 0;
  const Codes& codes = kCodes[static_cast<std::size_t>(key)];
  return m.ctrl ? codes.ctrl : codes.plain;
}

// Alt+1 ... Alt+0, Alt+-, Alt+= by position on the top row.
std::optional<KeyEvent> AltTopRow(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_0) {
    return KeyEvent::Scan(static_cast<std::uint8_t>(0x78 + (code - SDL_SCANCODE_1)));
  }
  if (code == SDL_SCANCODE_MINUS) return KeyEvent::Scan(0x82);
  if (code == SDL_SCANCODE_EQUALS) return KeyEvent::Scan(0x83);
  return std::nullopt;
}

}  // namespace

std::optional<KeyEvent> MapKeyDown(const SDL_Keysym& key) {
  const Modifiers m = ReadModifiers(key.mod);
  const SDL_Scancode code = key.scancode;

  if (auto f = FunctionKey(code, m)) return f;
  if (const Cursor cursor = CursorKey(code, m); cursor != Cursor::kNone) {
    const std::uint8_t scan = CursorScanCode(cursor, m);
    if (scan == 0) return std::nullopt;
    return KeyEvent::Scan(scan);
  }

  switch (code) {
    case SDL_SCANCODE_ESCAPE:
      if (m.alt) return std::nullopt;
      return KeyEvent::Character(27);
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER:
      if (m.alt) return std::nullopt;
      return KeyEvent::Character(13);
    case SDL_SCANCODE_BACKSPACE:
      if (m.alt) return std::nullopt;
      return KeyEvent::Character(8);
    case SDL_SCANCODE_TAB:
      if (m.alt || m.ctrl) return std::nullopt;
      return m.shift ? KeyEvent::Scan(0x0F) : KeyEvent::Character(9);
    case SDL_SCANCODE_PRINTSCREEN:
      if (m.ctrl && !m.alt) return KeyEvent::Scan(0x72);
      return std::nullopt;
    default:
      break;
  }

  if (m.alt && !m.ctrl) {
    if (auto letter = LetterIndex(key)) {
      return KeyEvent::Scan(kLetterScanCodes[static_cast<std::size_t>(*letter)]);
    }
    return AltTopRow(code);
  }
  if (m.ctrl && !m.alt) {
    if (auto letter = LetterIndex(key)) {
      return KeyEvent::Character(static_cast<std::uint8_t>(*letter + 1));
    }
    if (code == SDL_SCANCODE_2) return KeyEvent::Scan(0x03);
  }
  return std::nullopt;
}

bool AcceptsTextInput(Uint16 modifiers) {
  const Modifiers m = ReadModifiers(modifiers);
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
