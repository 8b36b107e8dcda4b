// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "host/sound_dice.h"

namespace augensumme {

// The browser's sound dice (augensumme_sound_die of web_library.js: the page's, or
// crypto.getRandomValues by rejection).
class BrowserDice final : public SoundDice {
 public:
  std::int16_t NextDie() override;
};

}  // namespace augensumme
