// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sdl/x11_visual.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <array>

namespace augensumme {
namespace {

// Calls Xlib through function pointers looked up at run time, to pick a visual for a window and to
// give an indexed window its own colours. Both public functions first need the complete set of
// pointers and the window's X handles, and report failure without them. SurfaceVisual only
// searches; UseIndexedColours changes the window.
constexpr int kIndexedCells = 256;

// Callers see this only with every pointer set, since LoadedXlib turns a partial set into an empty
// one.
struct Xlib {
  Status (*match_visual_info)(Display*, int, int, int, XVisualInfo*) = nullptr;
  Status (*get_window_attributes)(Display*, Window, XWindowAttributes*) = nullptr;
  Colormap (*create_colormap)(Display*, Window, Visual*, int) = nullptr;
  int (*store_colors)(Display*, Colormap, XColor*, int) = nullptr;
  int (*set_window_colormap)(Display*, Window, Colormap) = nullptr;
  int (*flush)(Display*) = nullptr;
};

// The pointer type is deduced from the member passed in, so the cast follows its declaration.
template <typename Function>
bool Find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
  return function != nullptr;
}

// SDL's X11 driver has loaded Xlib already; looking it up links nothing new.
const Xlib* LoadedXlib() {
  // Runs once, on the first call; a failed lookup is remembered too and not tried again.
  static const Xlib kXlib = [] {
    Xlib found;
    void* library = SDL_LoadObject("libX11.so.6");
    if (library == nullptr) return Xlib{};
    const bool all = Find(library, "XMatchVisualInfo", found.match_visual_info) &&
                     Find(library, "XGetWindowAttributes", found.get_window_attributes) &&
                     Find(library, "XCreateColormap", found.create_colormap) &&
                     Find(library, "XStoreColors", found.store_colors) &&
                     Find(library, "XSetWindowColormap", found.set_window_colormap) &&
                     Find(library, "XFlush", found.flush);
    return all ? found : Xlib{};
  }();
  // One pointer can stand for all, because the set is either complete or empty.
  return kXlib.flush != nullptr ? &kXlib : nullptr;
}

bool X11Window(SDL_Window* window, Display*& display, Window& x_window) {
  SDL_SysWMinfo info;
  // SDL reads this version to know the layout of the structure, so it must be filled in before the
  // query.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  x_window = info.info.x11.window;
  return true;
}

// X colour components are 16 bits: 0xAA becomes 0xAAAA.
unsigned short Component(std::uint8_t value) {
  // Repeating the byte makes 0xFF the full 0xFFFF; a plain shift would stop at 0xFF00.
  return static_cast<unsigned short>(value * 0x101);
}

}  // namespace

std::optional<X11Visual> SurfaceVisual(SDL_Window* window) {
  Display* display = nullptr;
  Window x_window = 0;
  const Xlib* xlib = LoadedXlib();
  if (xlib == nullptr || !X11Window(window, display, x_window)) return std::nullopt;
  const int screen = DefaultScreen(display);
  XVisualInfo visual{};
  for (const int depth : {24, 32}) {
    // Xlib returns zero when nothing matches, and then the next depth is tried.
    if (xlib->match_visual_info(display, screen, depth, TrueColor, &visual) != 0) {
      return X11Visual{visual.visualid, depth, false};
    }
  }
  if (xlib->match_visual_info(display, screen, 8, PseudoColor, &visual) != 0) {
    return X11Visual{visual.visualid, 8, true};
  }
  return std::nullopt;
}

bool UseIndexedColours(SDL_Window* window, const Palette& palette) {
  Display* display = nullptr;
  Window x_window = 0;
  const Xlib* xlib = LoadedXlib();
  if (xlib == nullptr || !X11Window(window, display, x_window)) return false;
  XWindowAttributes attributes{};
  if (xlib->get_window_attributes(display, x_window, &attributes) == 0) return false;
  // Every cell ours and writable; the server frees the map when the program disconnects.
  const Colormap map = xlib->create_colormap(display, x_window, attributes.visual, AllocAll);
  std::array<XColor, kIndexedCells> cells{};
  // A visual may have fewer entries than the array, and storing past its last cell is an X error.
  const int count = std::min(kIndexedCells, attributes.visual->map_entries);
  for (int i = 0; i < count; ++i) {
    XColor& cell = cells[static_cast<std::size_t>(i)];
    cell.pixel = static_cast<unsigned long>(i);
    cell.flags = DoRed | DoGreen | DoBlue;
    // Cells beyond the palette keep their zero components and so turn black.
    if (i < static_cast<int>(palette.size())) {
      const Rgb& colour = palette[static_cast<std::size_t>(i)];
      cell.red = Component(colour.red);
      cell.green = Component(colour.green);
      cell.blue = Component(colour.blue);
    }
  }
  xlib->store_colors(display, map, cells.data(), count);
  xlib->set_window_colormap(display, x_window, map);
  // Xlib buffers requests; without this the colours could wait until some later call sends them.
  xlib->flush(display);
  return true;
}

}  // namespace augensumme
