#pragma once

#include <cstdint>
#include <string_view>

#include "game/game_state.h"

namespace augensumme {

struct Machine;

// Shows one throw: the values, a marker in the sum's column, the counts and the throw counter.
void ShowThrow(Machine& m, std::int16_t die1, std::int16_t die2, std::int16_t sum,
               const SumTally& counts, std::int16_t throw_count, std::string_view mode_key);

// The key-prompt sign and the bell.
void ShowKeyPrompt(Machine& m);

}  // namespace augensumme
