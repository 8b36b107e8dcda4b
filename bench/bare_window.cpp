// SPDX-License-Identifier: GPL-2.0-or-later
// The anchor for the window program's start and key-to-picture figures: the least an SDL
// program does to show a picture in a window of the same size through the window's surface.
// It fills the window with one colour as soon as it is made, and, with --repaint-on-key,
// fills it whole in the other colour on each key. It logs the same timing lines as the window
// program's logging build ("augensumme-log key|present NS" on standard error).
//
//   bare-window WIDTH HEIGHT [--repaint-on-key]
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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: bare-window WIDTH HEIGHT [--repaint-on-key]\n", stderr);
    return 2;
  }
  const int width = std::atoi(argv[1]);
  const int height = std::atoi(argv[2]);
  const bool repaint_on_key = argc > 3 && std::strcmp(argv[3], "--repaint-on-key") == 0;
  // As the window program does: no GL stack, the window's own memory.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window =
      SDL_CreateWindow("bare-window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_RESIZABLE);
  if (window == nullptr) return 1;
  int colour = 0;
  Paint(window, colour);
  for (SDL_Event event; SDL_WaitEvent(&event) == 1;) {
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
