// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/sound_dice.h"

namespace augensumme {

// Sound dice from the operating system's generator (getrandom): one byte a die, by rejection,
// so the six faces are exactly equally likely. Bytes are fetched a buffer at a time.
class SystemDice final : public SoundDice {
 public:
  // Whether the generator answers here; if not, says why in `error`. Once it has, it always
  // does.
  bool Available(std::string& error);

  std::int16_t NextDie() override;

 private:
  std::uint8_t NextByte();

  std::array<std::uint8_t, 256> bytes_{};
  std::size_t next_ = 256;
};

}  // namespace augensumme
