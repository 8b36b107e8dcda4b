// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sdl/video_driver_choice.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace augensumme {
namespace {

// The drivers that put a window or a whole screen in front of someone: SDL's windowing and
// frame-buffer drivers. Any other one (evdev, a dummy that reads only input, one SDL adds
// later) is not taken for a picture on a guess.
constexpr std::array<std::string_view, 22> kShowingDrivers = {
    "x11",     "wayland", "kmsdrm", "KMSDRM_LEGACY", "directfb", "vivante", "rpi", "cocoa",
    "windows", "winrt",   "uikit",  "android",       "haiku",    "pandora", "ps2", "psp",
    "vita",    "n3ds",    "riscos", "emscripten",    "qnx",      "ngage"};
// Drivers that show nothing, which count as a picture only when the user asked for them.
constexpr std::array<std::string_view, 2> kChosenUnseenDrivers = {"offscreen", "dummy"};

// SDL compares driver names without regard to case.
bool SameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

bool Named(std::string_view driver, std::string_view requested) {
  while (!requested.empty()) {
    const std::size_t comma = requested.find(',');
    if (SameName(requested.substr(0, comma), driver)) return true;
    if (comma == std::string_view::npos) break;
    requested.remove_prefix(comma + 1);
  }
  return false;
}

}  // namespace

bool ShowsNoPicture(std::string_view driver, const char* requested) {
  const auto is = [driver](std::string_view name) { return SameName(driver, name); };
  if (std::ranges::any_of(kShowingDrivers, is)) return false;
  const bool chosen = std::ranges::any_of(kChosenUnseenDrivers, is) && requested != nullptr &&
                      Named(driver, requested);
  return !chosen;
}

}  // namespace augensumme
