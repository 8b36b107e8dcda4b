// SPDX-License-Identifier: GPL-2.0-or-later
// The anchor for the window program's start and key-to-picture figures: the least an SDL
// program does to show a picture in a window of the same size through the window's surface.
// It fills the window with one colour as soon as it is made, and, with --repaint-on-key,
// fills it whole in the other colour on each key. With --repaint-each-second it is the anchor
// of a pause: at every half second of the wall clock it repaints a quarter of the window's
// rows in the other colour, about what a step of a throw in mode 1 changes, and sleeps in
// between. It logs the same timing lines as the window program's logging build
// ("augensumme-log key|present NS" on standard error).
//
//   bare-window WIDTH HEIGHT [--repaint-on-key | --repaint-each-second]
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

void Log(const char* what) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  std::fprintf(stderr, "augensumme-log %s %lld\n", what,
               static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec);
}

// Light cyan and light red, as the picture's own colours.
constexpr Uint8 kColours[2][3] = {{0x55, 0xFF, 0xFF}, {0xFF, 0x55, 0x55}};

void Paint(SDL_Window* window, int colour) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return;
  const Uint8* rgb = kColours[colour];
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, rgb[0], rgb[1], rgb[2]));
  SDL_UpdateWindowSurface(window);
  Log("present");
}

// Milliseconds until the wall clock's next half second.
int UntilHalfSecond() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const long into_second_ms = now.tv_nsec / 1'000'000;
  return static_cast<int>(into_second_ms < 500 ? 500 - into_second_ms : 1500 - into_second_ms);
}

void PaintBand(SDL_Window* window, int band, int colour) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return;
  const int rows = surface->h / 4;
  const SDL_Rect rect{0, band % 4 * rows, surface->w, rows};
  const Uint8* rgb = kColours[colour];
  SDL_FillRect(surface, &rect, SDL_MapRGB(surface->format, rgb[0], rgb[1], rgb[2]));
  SDL_UpdateWindowSurfaceRects(window, &rect, 1);
  Log("present");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: bare-window WIDTH HEIGHT [--repaint-on-key | --repaint-each-second]\n",
               stderr);
    return 2;
  }
  const int width = std::atoi(argv[1]);
  const int height = std::atoi(argv[2]);
  const bool repaint_on_key = argc > 3 && std::strcmp(argv[3], "--repaint-on-key") == 0;
  const bool each_second = argc > 3 && std::strcmp(argv[3], "--repaint-each-second") == 0;
  // As the window program does: no GL stack, the window's own memory.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window =
      SDL_CreateWindow("bare-window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_RESIZABLE);
  if (window == nullptr) return 1;
  int colour = 0;
  Paint(window, colour);
  bool running = true;
  for (int band = 0; each_second && running; ++band) {
    SDL_Event event;
    while (running && SDL_WaitEventTimeout(&event, UntilHalfSecond()) == 1) {
      running = event.type != SDL_QUIT;
    }
    if (running) PaintBand(window, band, 1 - band / 4 % 2);
  }
  for (SDL_Event event; running && SDL_WaitEvent(&event) == 1;) {
    if (event.type == SDL_QUIT) break;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
      Paint(window, colour);
    }
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0 && repaint_on_key) {
      Log("key");
      colour = 1 - colour;
      Paint(window, colour);
    }
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
