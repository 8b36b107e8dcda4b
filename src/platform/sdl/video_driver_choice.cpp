// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sdl/video_driver_choice.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace augensumme {
namespace {

constexpr std::array<std::string_view, 2> kUnseenDrivers = {"offscreen", "dummy"};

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
  const bool unseen = std::ranges::any_of(
      kUnseenDrivers, [driver](std::string_view name) { return SameName(driver, name); });
  if (!unseen) return false;
  return requested == nullptr || !Named(driver, requested);
}

}  // namespace augensumme
