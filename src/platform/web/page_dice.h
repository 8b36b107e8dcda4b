// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <optional>

#include "host/seeded_dice.h"
#include "host/sound_dice.h"

namespace augensumme {

// The page's sound dice: the browser's generator, as the page hands it out (web_library.js),
// or once seeded the replay tool's seeded dice, so that a test or a picture of the page throws
// what `augensumme-replay --fair-dice SEED` throws.
class PageDice final : public SoundDice {
 public:
  std::int16_t NextDie() override;
  void Seed(std::uint64_t seed) { seeded_.emplace(seed); }

 private:
  std::optional<SeededDice> seeded_;
};

}  // namespace augensumme
