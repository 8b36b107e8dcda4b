// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string_view>

namespace augensumme {

// Whether `driver`, the video driver SDL chose, makes a picture nobody can see. A known
// windowing or screen driver (x11, wayland, kmsdrm, ...) shows one; "offscreen" and "dummy"
// count as a picture only when the user named them in `requested`, the value of
// SDL_VIDEODRIVER (one name or a comma-separated list; null when unset), as a choice of no
// picture; any other driver (evdev, which only reads input) shows none.
bool ShowsNoPicture(std::string_view driver, const char* requested);

}  // namespace augensumme
