#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/sdl_keymap.h"

namespace augensumme {
namespace {

SDL_Keysym Key(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Keysym key{};
  key.scancode = scancode;
  key.sym = sym;
  key.mod = mod;
  return key;
}

struct KeyDownCase {
  const char* name;
  SDL_Keysym key;
  std::optional<KeyEvent> expected;
};

TEST(SdlKeymap, KeyDownGivesTheConsolesCodes) {
  const std::vector<KeyDownCase> cases = {
      {"Esc", Key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), KeyEvent::Character(27)},
      {"Enter", Key(SDL_SCANCODE_RETURN, SDLK_RETURN), KeyEvent::Character(13)},
      {"keypad Enter", Key(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER), KeyEvent::Character(13)},
      {"Backspace", Key(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), KeyEvent::Character(8)},
      {"Tab", Key(SDL_SCANCODE_TAB, SDLK_TAB), KeyEvent::Character(9)},
      {"Shift+Tab", Key(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT), KeyEvent::Scan(0x0F)},
      {"Ctrl+C", Key(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL), KeyEvent::Character(3)},
      {"Ctrl+A", Key(SDL_SCANCODE_A, SDLK_a, KMOD_RCTRL), KeyEvent::Character(1)},
      // The layout decides the letter: the key labelled Z on a German keyboard.
      {"Ctrl+Z (German)", Key(SDL_SCANCODE_Y, SDLK_z, KMOD_LCTRL), KeyEvent::Character(26)},
      {"Ctrl+2", Key(SDL_SCANCODE_2, SDLK_2, KMOD_LCTRL), KeyEvent::Scan(0x03)},
      {"F1", Key(SDL_SCANCODE_F1, SDLK_F1), KeyEvent::Scan(0x3B)},
      {"F10", Key(SDL_SCANCODE_F10, SDLK_F10), KeyEvent::Scan(0x44)},
      {"Shift+F1", Key(SDL_SCANCODE_F1, SDLK_F1, KMOD_LSHIFT), KeyEvent::Scan(0x54)},
      {"Ctrl+F1", Key(SDL_SCANCODE_F1, SDLK_F1, KMOD_LCTRL), KeyEvent::Scan(0x5E)},
      {"Alt+F10", Key(SDL_SCANCODE_F10, SDLK_F10, KMOD_LALT), KeyEvent::Scan(0x71)},
      {"F11", Key(SDL_SCANCODE_F11, SDLK_F11), KeyEvent::Scan(0x85)},
      {"Shift+F12", Key(SDL_SCANCODE_F12, SDLK_F12, KMOD_RSHIFT), KeyEvent::Scan(0x88)},
      {"Alt+F12", Key(SDL_SCANCODE_F12, SDLK_F12, KMOD_LALT), KeyEvent::Scan(0x8C)},
      {"Alt+X", Key(SDL_SCANCODE_X, SDLK_x, KMOD_LALT), KeyEvent::Scan(0x2D)},
      {"Alt+Q", Key(SDL_SCANCODE_Q, SDLK_q, KMOD_LALT), KeyEvent::Scan(0x10)},
      {"Alt+M", Key(SDL_SCANCODE_M, SDLK_m, KMOD_LALT), KeyEvent::Scan(0x32)},
      {"Alt+1", Key(SDL_SCANCODE_1, SDLK_1, KMOD_LALT), KeyEvent::Scan(0x78)},
      {"Alt+0", Key(SDL_SCANCODE_0, SDLK_0, KMOD_LALT), KeyEvent::Scan(0x81)},
      {"Alt+=", Key(SDL_SCANCODE_EQUALS, SDLK_EQUALS, KMOD_LALT), KeyEvent::Scan(0x83)},
      {"Right", Key(SDL_SCANCODE_RIGHT, SDLK_RIGHT), KeyEvent::Scan(0x4D)},
      {"Shift+Right", Key(SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_LSHIFT), KeyEvent::Scan(0x4D)},
      {"Home", Key(SDL_SCANCODE_HOME, SDLK_HOME), KeyEvent::Scan(0x47)},
      {"Del", Key(SDL_SCANCODE_DELETE, SDLK_DELETE), KeyEvent::Scan(0x53)},
      {"Ctrl+Left", Key(SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LCTRL), KeyEvent::Scan(0x73)},
      {"Ctrl+PgUp", Key(SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_LCTRL), KeyEvent::Scan(0x84)},
      {"Ctrl+PrtSc", Key(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, KMOD_LCTRL),
       KeyEvent::Scan(0x72)},
      {"KP_6, NumLock off", Key(SDL_SCANCODE_KP_6, SDLK_KP_6), KeyEvent::Scan(0x4D)},
      {"KP_0, NumLock off", Key(SDL_SCANCODE_KP_0, SDLK_KP_0), KeyEvent::Scan(0x52)},
      {"Shift+KP_8, NumLock on", Key(SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM | KMOD_LSHIFT),
       KeyEvent::Scan(0x48)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MapKeyDown(c.key), c.expected) << c.name;
  }
}

TEST(SdlKeymap, KeysWithoutAKnownCodeOrWithTextAreDropped) {
  const std::vector<KeyDownCase> cases = {
      // Characters come as text input, never from key-down as well.
      {"x", Key(SDL_SCANCODE_X, SDLK_x), std::nullopt},
      {"Shift+x", Key(SDL_SCANCODE_X, SDLK_x, KMOD_LSHIFT), std::nullopt},
      {"space", Key(SDL_SCANCODE_SPACE, SDLK_SPACE), std::nullopt},
      {"AltGr+Q (X11)", Key(SDL_SCANCODE_Q, SDLK_q, KMOD_MODE), std::nullopt},
      {"AltGr+Q (Windows)", Key(SDL_SCANCODE_Q, SDLK_q, KMOD_LCTRL | KMOD_RALT), std::nullopt},
      {"KP_6, NumLock on", Key(SDL_SCANCODE_KP_6, SDLK_KP_6, KMOD_NUM), std::nullopt},
      {"Shift+KP_6, NumLock off", Key(SDL_SCANCODE_KP_6, SDLK_KP_6, KMOD_LSHIFT), std::nullopt},
      {"KP_5, NumLock off", Key(SDL_SCANCODE_KP_5, SDLK_KP_5), std::nullopt},
      {"Ctrl+Up", Key(SDL_SCANCODE_UP, SDLK_UP, KMOD_LCTRL), std::nullopt},
      {"Alt+Left", Key(SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LALT), std::nullopt},
      {"Alt+Esc", Key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_LALT), std::nullopt},
      {"Ctrl+1", Key(SDL_SCANCODE_1, SDLK_1, KMOD_LCTRL), std::nullopt},
      {"PrtSc", Key(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN), std::nullopt},
      {"Shift alone", Key(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT), std::nullopt},
      {"Ctrl+Alt+X", Key(SDL_SCANCODE_X, SDLK_x, KMOD_LCTRL | KMOD_LALT), std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MapKeyDown(c.key), c.expected) << c.name;
  }
}

TEST(SdlKeymap, TextBecomesCodePage437Keys) {
  const std::string text = "a1 \xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xC3\x84\xC3\x96\xC3\x9C";
  const std::vector<KeyEvent> expected = {KeyEvent::Character('a'),  KeyEvent::Character('1'),
                                          KeyEvent::Character(' '),  KeyEvent::Character(0x84),
                                          KeyEvent::Character(0x94), KeyEvent::Character(0x81),
                                          KeyEvent::Character(0xE1), KeyEvent::Character(0x8E),
                                          KeyEvent::Character(0x99), KeyEvent::Character(0x9A)};
  EXPECT_EQ(MapTextInput(text), expected);
}

TEST(SdlKeymap, TextWithoutACodePage437ByteIsDropped) {
  // The euro sign and a Cyrillic letter have no byte; the letters around them stay.
  EXPECT_EQ(MapTextInput("x\xE2\x82\xAC\xD0\x96y"),
            (std::vector<KeyEvent>{KeyEvent::Character('x'), KeyEvent::Character('y')}));
}

TEST(SdlKeymap, TextTypedWithCtrlOrAltIsNotAKey) {
  EXPECT_TRUE(AcceptsTextInput(KMOD_NONE));
  EXPECT_TRUE(AcceptsTextInput(KMOD_LSHIFT | KMOD_CAPS | KMOD_NUM));
  EXPECT_TRUE(AcceptsTextInput(KMOD_MODE));               // AltGr on X11
  EXPECT_TRUE(AcceptsTextInput(KMOD_LCTRL | KMOD_RALT));  // AltGr on Windows
  EXPECT_FALSE(AcceptsTextInput(KMOD_LCTRL));
  EXPECT_FALSE(AcceptsTextInput(KMOD_RCTRL));
  EXPECT_FALSE(AcceptsTextInput(KMOD_LALT));
  EXPECT_FALSE(AcceptsTextInput(KMOD_RALT));
}

}  // namespace
}  // namespace augensumme
