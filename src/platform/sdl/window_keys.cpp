// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sdl/window_keys.h"

namespace augensumme {

// Sorts a key press by scan code and modifiers: Alt with either Enter key toggles fullscreen
// unless Ctrl is held too, and PrtSc without Ctrl saves the picture.
WindowKey WindowKeyOf(const SDL_Keysym& key) {
  const bool ctrl = (key.mod & KMOD_CTRL) != 0;
  const bool alt = (key.mod & KMOD_ALT) != 0;
  switch (key.scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return alt && !ctrl ? WindowKey::kToggleFullscreen : WindowKey::kNone;
    case SDL_SCANCODE_PRINTSCREEN:
      return ctrl ? WindowKey::kNone : WindowKey::kSavePicture;
    default:
      return WindowKey::kNone;
  }
}

}  // namespace augensumme
