#pragma once

#include <SDL2/SDL_video.h>

#include <optional>

namespace augensumme {

// An X visual the window's surface can be made on.
struct X11Visual {
  unsigned long id = 0;
  int depth = 0;  // 24, or 32 when the top byte of a pixel is its alpha
};

// SDL makes a window's surface only on visuals of whole bytes per colour: a display of depth 30
// (a deep-colour monitor) or 8 gives a window without one. This finds a TrueColor visual of
// depth 24, else 32, on the display of `window`; nothing when the window is not on X or the
// display has no such visual.
std::optional<X11Visual> SurfaceVisual(SDL_Window* window);

}  // namespace augensumme
