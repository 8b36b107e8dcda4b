// SPDX-License-Identifier: GPL-2.0-or-later
#include <SDL2/SDL.h>

#include "platform/sdl/sdl_host.h"

namespace augensumme {

void SdlHost::SetWindowIcon(const std::vector<std::uint32_t>& argb, int width, int height) {
  if (width <= 0 || height <= 0 ||
      argb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return;
  }
  icon_argb_ = argb;
  icon_width_ = width;
  icon_height_ = height;
  ApplyWindowIcon();
}

void SdlHost::ApplyWindowIcon() {
  if (icon_argb_.empty() || !presenter_.is_open()) return;
  SDL_Window* window = SDL_GetWindowFromID(presenter_.window_id());
  if (window == nullptr) return;
  // ARGB8888 is defined on the 32-bit value, so 0xAARRGGBB reads right on any byte order.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      icon_argb_.data(), icon_width_, icon_height_, 32, icon_width_ * 4, SDL_PIXELFORMAT_ARGB8888);
  // A window without its icon still works; nothing to report.
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace augensumme
