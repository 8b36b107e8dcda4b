// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>

namespace augensumme {

// 16-bit arithmetic that wraps like the machine's registers, without signed overflow.
inline constexpr std::int16_t Wrap16(std::int32_t value) {
  // Going through unsigned keeps just the low 16 bits: 40000 becomes -25536, and -32769 becomes
  // 32767.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(value)));
}
inline constexpr std::int16_t Add16(std::int16_t a, std::int16_t b) {
  return Wrap16(static_cast<std::int32_t>(a) + static_cast<std::int32_t>(b));
}
inline constexpr std::int16_t Sub16(std::int16_t a, std::int16_t b) {
  return Wrap16(static_cast<std::int32_t>(a) - static_cast<std::int32_t>(b));
}
inline constexpr std::int16_t Mul16(std::int16_t a, std::int16_t b) {
  // Even -32768 times -32768, which is 1073741824, fits 32 bits; its low half is zero, so the
  // result is 0.
  return Wrap16(static_cast<std::int32_t>(a) * static_cast<std::int32_t>(b));
}
inline constexpr std::int16_t Neg16(std::int16_t a) {
  // Negated in 32 bits, -32768 becomes 32768 and wraps back to -32768.
  return Wrap16(-static_cast<std::int32_t>(a));
}

}  // namespace augensumme
