// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sdl/x11_errors.h"

#include <SDL2/SDL.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace augensumme {
namespace {

using SetErrorHandlerFunction = XErrorHandler (*)(XErrorHandler);

XErrorHandler previous_handler = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return previous_handler != nullptr ? previous_handler(display, error) : 0;
}

}  // namespace

void TolerateLateEventsToClosedWindows() {
  static bool installed = false;
  if (installed) return;
  // Before SDL starts its video: SDL puts back the handler it found when it shuts the video
  // down, and the late error is reported just then, as it closes its X connections. Loading
  // Xlib links nothing new into the program; SDL loads the same library for its X11 driver.
  void* xlib = SDL_LoadObject("libX11.so.6");
  if (xlib == nullptr) return;
  auto set_handler =
      reinterpret_cast<SetErrorHandlerFunction>(SDL_LoadFunction(xlib, "XSetErrorHandler"));
  if (set_handler == nullptr) return;
  previous_handler = set_handler(OnXError);
  installed = true;
}

}  // namespace augensumme
