// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string_view>

namespace augensumme {

// Whether `driver`, the video driver SDL chose, makes a picture nobody can see ("offscreen",
// "dummy"): SDL falls back to these when there is no display. They count as a picture only
// when the user named them in `requested`, the value of SDL_VIDEODRIVER (one name or a
// comma-separated list; null when unset).
bool ShowsNoPicture(std::string_view driver, const char* requested);

}  // namespace augensumme
