// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "game/wait_seconds.h"

namespace augensumme {

// The three modes of the menu, chosen with the keys "1", "2" and "3".
enum class Mode { kWithPauses, kWithoutPauses, kAutomatic };

// The mode of a menu key; nothing for any other key.
constexpr std::optional<Mode> ModeOfKey(std::string_view key) {
  if (key == "1") return Mode::kWithPauses;
  if (key == "2") return Mode::kWithoutPauses;
  if (key == "3") return Mode::kAutomatic;
  return std::nullopt;
}

// The mode as the number of its menu key, 1 to 3, for the page's statistics.
constexpr int ModeNumber(Mode mode) {
  switch (mode) {
    case Mode::kWithPauses:
      return 1;
    case Mode::kWithoutPauses:
      return 2;
    case Mode::kAutomatic:
      return 3;
  }
  return 1;
}

// Only mode "1" pauses: while the board is drawn, before the first key wait, inside each throw.
constexpr bool Pauses(Mode mode) {
  return mode == Mode::kWithPauses;
}

// Modes "1" and "2" put up the key-prompt sign and ring the bell before each key wait.
constexpr bool PromptsForKeys(Mode mode) {
  return mode != Mode::kAutomatic;
}

// Throws of the board's initial run: 180 without a key in mode "3", else one after a key.
constexpr std::int16_t RunLength(Mode mode) {
  return mode == Mode::kAutomatic ? 180 : 1;
}

inline void ModePause(Machine& m, Mode mode, std::int16_t seconds) {
  if (Pauses(mode)) WaitSeconds(m, seconds);
}

}  // namespace augensumme
