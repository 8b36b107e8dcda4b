// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/browser_dice.h"

#include "platform/web/web_page.h"

namespace augensumme {

// Fetches a throw from the page's script and narrows it to 16 bits.
std::int16_t BrowserDice::NextDie() {
  return static_cast<std::int16_t>(augensumme_sound_die());
}

}  // namespace augensumme
