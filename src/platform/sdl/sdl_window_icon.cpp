// SPDX-License-Identifier: GPL-2.0-or-later
#include <SDL2/SDL.h>

#include <utility>

#include "platform/sdl/sdl_host.h"

namespace augensumme {

void SdlHost::SetWindowIcon(WindowIcon icon) {
  if (icon.width <= 0 || icon.height <= 0 ||
      icon.argb.size() !=
          static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height)) {
    return;
  }
  icon_ = std::move(icon);
  ApplyWindowIcon();
}

void SdlHost::ApplyWindowIcon() {
  if (icon_.argb.empty() || !presenter_.is_open()) return;
  SDL_Window* window = SDL_GetWindowFromID(presenter_.window_id());
  if (window == nullptr) return;
  // ARGB8888 is defined on the 32-bit value, so 0xAARRGGBB reads right on any byte order.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      icon_.argb.data(), icon_.width, icon_.height, 32, icon_.width * 4, SDL_PIXELFORMAT_ARGB8888);
  // A window without its icon still works; nothing to report.
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace augensumme
