// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>

namespace augensumme {

// A colour number as the pen takes it: modulo 256, and 15 for anything above 15.
inline constexpr std::uint8_t ReduceColourNumber(std::int16_t colour) {
  const auto low = static_cast<std::uint8_t>(static_cast<std::uint16_t>(colour) & 0xFFU);
  return low > 15 ? std::uint8_t{15} : low;
}

}  // namespace augensumme
