// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace augensumme {

// What the search for a display found when it found none that shows the picture.
struct DisplaySearch {
  const char* display = nullptr;          // $DISPLAY
  const char* wayland_display = nullptr;  // $WAYLAND_DISPLAY
  const char* requested = nullptr;        // $SDL_VIDEODRIVER
  std::string_view driver;                // the driver SDL took; empty when it took none
  bool driver_shows_nothing = false;      // that driver makes no window (see ShowsNoPicture)
  std::string_view error;                 // SDL's reason, the driver's own words
  std::string_view display_error;         // why $DISPLAY could not be opened, when known
  std::string_view wayland_error;         // why $WAYLAND_DISPLAY could not be, when known
};

// Why the Wayland display `wayland_display` cannot be reached: its socket is missing, or
// there is no runtime folder to find it in; empty when the socket is there.
std::string WaylandDisplayFailure(const char* wayland_display, const char* runtime_dir);

// Why the X display `display` cannot be opened, as the X connection library tells it on a
// try of its own; empty when it can be, or when that library is missing.
std::string XDisplayFailure(const char* display);

// The one German line (without its newline) that says why there is no picture, for a teacher
// on an SSH login: no DISPLAY or WAYLAND_DISPLAY, the display that could not be opened and
// why, or the driver that shows nothing.
std::string NoPictureReason(const DisplaySearch& search);

}  // namespace augensumme
