// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <SDL2/SDL_video.h>

#include <optional>

#include "host/picture.h"

namespace augensumme {

// An X visual the window's surface can be made on.
struct X11Visual {
  unsigned long id = 0;
  int depth = 0;         // 24; 32 when the top byte of a pixel is its alpha; 8 when indexed
  bool indexed = false;  // pixels are cells of a colour map (see UseIndexedColours)
};

// SDL makes a window's surface only on some visuals: a display of depth 30 (a deep-colour
// monitor) or 8 gives a window without one. This finds a TrueColor visual of depth 24, else
// 32, else a PseudoColor visual of depth 8, on the display of `window`; nothing when the window
// is not on X or the display has none of these.
std::optional<X11Visual> SurfaceVisual(SDL_Window* window);

// For a window on an indexed visual: gives it a colour map of its own in which pixel value i
// shows colour i of `palette` for i < 16 and black above. False where that cannot be done.
bool UseIndexedColours(SDL_Window* window, const Palette& palette);

}  // namespace augensumme
