#include "platform/sdl/x11_visual.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace augensumme {
namespace {

using MatchVisualInfoFunction = Status (*)(Display*, int, int, int, XVisualInfo*);

}  // namespace

std::optional<X11Visual> SurfaceVisual(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  // SDL's X11 driver has loaded Xlib already; looking it up links nothing new.
  void* xlib = SDL_LoadObject("libX11.so.6");
  if (xlib == nullptr) return std::nullopt;
  auto match =
      reinterpret_cast<MatchVisualInfoFunction>(SDL_LoadFunction(xlib, "XMatchVisualInfo"));
  if (match == nullptr) return std::nullopt;
  Display* display = info.info.x11.display;
  for (const int depth : {24, 32}) {
    XVisualInfo visual{};
    if (match(display, DefaultScreen(display), depth, TrueColor, &visual) != 0) {
      return X11Visual{visual.visualid, depth};
    }
  }
  return std::nullopt;
}

}  // namespace augensumme
