#pragma once

#include <cstdint>
#include <string_view>

#include "game/wait_seconds.h"

namespace augensumme {

// The pauses of the board and the throws belong to mode "1" only.
inline void ModePause(Machine& m, std::string_view mode_key, std::int16_t seconds) {
  if (mode_key == "1") WaitSeconds(m, seconds);
}

}  // namespace augensumme
