// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/sdl_keymap.h"
#include "support/keys.h"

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
  const char* name;  // a test name: letters, digits and underscores
  SDL_Keysym key;
  std::optional<KeyEvent> expected;
};

void PrintTo(const KeyDownCase& c, std::ostream* out) {
  *out << c.name;
}

class SdlKeyDown : public testing::TestWithParam<KeyDownCase> {};

// The rules of the codes are the PC keyboard's (test_pc_keyboard); these cases check which
// PC key an SDL key is and which modifiers count.
TEST_P(SdlKeyDown, IsThePcKeyWithItsModifiers) {
  EXPECT_EQ(MapKeyDown(GetParam().key), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SdlKeyDown,
    testing::Values(
        KeyDownCase{"Esc", Key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), Char(27)},
        KeyDownCase{"Enter", Key(SDL_SCANCODE_RETURN, SDLK_RETURN), Char(13)},
        KeyDownCase{"KeypadEnter", Key(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER), Char(13)},
        KeyDownCase{"Backspace", Key(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), Char(8)},
        KeyDownCase{"ShiftTab", Key(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT), Scan(0x0F)},
        KeyDownCase{"RightCtrlA", Key(SDL_SCANCODE_A, SDLK_a, KMOD_RCTRL), Char(1)},
        // The layout decides the letter: the key labelled Z on a German keyboard.
        KeyDownCase{"CtrlZGerman", Key(SDL_SCANCODE_Y, SDLK_z, KMOD_LCTRL), Char(26)},
        // A layout without Latin letters: the key's position decides.
        KeyDownCase{"AltQCyrillic", Key(SDL_SCANCODE_Q, 0x0439, KMOD_LALT), Scan(0x10)},
        KeyDownCase{"RightAltX", Key(SDL_SCANCODE_X, SDLK_x, KMOD_RALT), Scan(0x2D)},
        KeyDownCase{"Alt0", Key(SDL_SCANCODE_0, SDLK_0, KMOD_LALT), Scan(0x81)},
        KeyDownCase{"AltEquals", Key(SDL_SCANCODE_EQUALS, SDLK_EQUALS, KMOD_LALT), Scan(0x83)},
        KeyDownCase{"Ctrl2", Key(SDL_SCANCODE_2, SDLK_2, KMOD_LCTRL), Scan(0x03)},
        KeyDownCase{"F10", Key(SDL_SCANCODE_F10, SDLK_F10), Scan(0x44)},
        KeyDownCase{"ShiftF12", Key(SDL_SCANCODE_F12, SDLK_F12, KMOD_RSHIFT), Scan(0x88)},
        KeyDownCase{"Home", Key(SDL_SCANCODE_HOME, SDLK_HOME), Scan(0x47)},
        KeyDownCase{"CtrlPageUp", Key(SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_LCTRL), Scan(0x84)},
        KeyDownCase{"CtrlPrintScreen", Key(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, KMOD_LCTRL),
                    Scan(0x72)},
        // The keypad is cursor keys when NumLock and Shift agree; else its digits are text.
        KeyDownCase{"Keypad6NumLockOff", Key(SDL_SCANCODE_KP_6, SDLK_KP_6), Scan(0x4D)},
        KeyDownCase{"Keypad0NumLockOff", Key(SDL_SCANCODE_KP_0, SDLK_KP_0), Scan(0x52)},
        KeyDownCase{"ShiftKeypad8NumLockOn",
                    Key(SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM | KMOD_LSHIFT), Scan(0x48)},
        KeyDownCase{"Keypad6NumLockOn", Key(SDL_SCANCODE_KP_6, SDLK_KP_6, KMOD_NUM), std::nullopt},
        KeyDownCase{"ShiftKeypad6NumLockOff", Key(SDL_SCANCODE_KP_6, SDLK_KP_6, KMOD_LSHIFT),
                    std::nullopt},
        KeyDownCase{"Keypad5NumLockOff", Key(SDL_SCANCODE_KP_5, SDLK_KP_5), std::nullopt},
        // AltGr is typing, not a chord: X11 sends the mode key, Windows left Ctrl + right Alt.
        KeyDownCase{"AltGrQX11", Key(SDL_SCANCODE_Q, SDLK_q, KMOD_MODE), std::nullopt},
        KeyDownCase{"AltGrQWindows", Key(SDL_SCANCODE_Q, SDLK_q, KMOD_LCTRL | KMOD_RALT),
                    std::nullopt},
        // Characters come as text input, never from key-down as well.
        KeyDownCase{"X", Key(SDL_SCANCODE_X, SDLK_x), std::nullopt},
        KeyDownCase{"Space", Key(SDL_SCANCODE_SPACE, SDLK_SPACE), std::nullopt},
        KeyDownCase{"ShiftAlone", Key(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT),
                    std::nullopt}),
    [](const testing::TestParamInfo<KeyDownCase>& info) { return std::string(info.param.name); });

TEST(SdlKeymap, TextBecomesCodePage437Keys) {
  const std::string text = "a1 \xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xC3\x84\xC3\x96\xC3\x9C";
  const std::vector<KeyEvent> expected = {Char('a'),  Char('1'),  Char(' '),  Char(0x84),
                                          Char(0x94), Char(0x81), Char(0xE1), Char(0x8E),
                                          Char(0x99), Char(0x9A)};
  EXPECT_EQ(MapTextInput(text), expected);
}

TEST(SdlKeymap, TextWithoutACodePage437ByteIsDropped) {
  // The euro sign and a Cyrillic letter have no byte; the letters around them stay.
  EXPECT_EQ(MapTextInput("x\xE2\x82\xAC\xD0\x96y"), (std::vector<KeyEvent>{Char('x'), Char('y')}));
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
