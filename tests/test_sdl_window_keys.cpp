// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "platform/sdl/sdl_keymap.h"
#include "platform/sdl/window_keys.h"

namespace augensumme {
namespace {

// Checks how keys are split between the window and the game. Key builds an SDL key from its
// position and lets SDL supply the matching symbol. Each key then goes through both WindowKeyOf
// and MapKeyDown, and exactly one of the two must claim it.
SDL_Keysym Key(SDL_Scancode code, Uint16 mod = KMOD_NONE) {
  SDL_Keysym key{};
  key.scancode = code;
  key.sym = SDL_GetKeyFromScancode(code);
  key.mod = mod;
  return key;
}

TEST(SdlWindowKeys, AltEnterAndPrtScBelongToTheWindowAndReachNoGame) {
  struct Case {
    SDL_Keysym key;
    WindowKey window_key;
  };
  const Case cases[] = {
      {Key(SDL_SCANCODE_RETURN, KMOD_LALT), WindowKey::kToggleFullscreen},
      {Key(SDL_SCANCODE_RETURN, KMOD_RALT), WindowKey::kToggleFullscreen},
      {Key(SDL_SCANCODE_KP_ENTER, KMOD_LALT), WindowKey::kToggleFullscreen},
      {Key(SDL_SCANCODE_PRINTSCREEN), WindowKey::kSavePicture},
      {Key(SDL_SCANCODE_PRINTSCREEN, KMOD_LSHIFT), WindowKey::kSavePicture},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WindowKeyOf(c.key), c.window_key) << SDL_GetScancodeName(c.key.scancode);
    // The console would have dropped them anyway: no key of the game is taken away.
    EXPECT_FALSE(MapKeyDown(c.key)) << SDL_GetScancodeName(c.key.scancode);
  }
}

// These are close neighbours of the window's keys: Enter without Alt, PrtSc with Ctrl instead of
// Shift, Alt with F11 instead of Enter. A looser match in WindowKeyOf would take them from the
// game.
TEST(SdlWindowKeys, TheGameKeepsEveryKeyItHas) {
  for (const SDL_Keysym key :
       {Key(SDL_SCANCODE_RETURN), Key(SDL_SCANCODE_PRINTSCREEN, KMOD_LCTRL), Key(SDL_SCANCODE_F11),
        Key(SDL_SCANCODE_F11, KMOD_LALT), Key(SDL_SCANCODE_ESCAPE)}) {
    EXPECT_EQ(WindowKeyOf(key), WindowKey::kNone) << SDL_GetScancodeName(key.scancode);
    EXPECT_TRUE(MapKeyDown(key)) << SDL_GetScancodeName(key.scancode);
  }
}

}  // namespace
}  // namespace augensumme
