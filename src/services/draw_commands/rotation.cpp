// SPDX-License-Identifier: GPL-2.0-or-later
#include "services/draw_commands/rotation.h"

#include <cmath>

#include "services/int16.h"

namespace augensumme {
namespace {

constexpr float kRadiansPerDegree = 0.0174532924F;
// Pixel aspect of the 640 x 480 mode: square pixels.
constexpr float kAspect = 1.0F;

// a * fa + b * fb in 1/256 pixel, rounded to the nearest (ties to even). The products of a
// 16-bit integer and a float are exact in double; fma adds them with a single rounding.
RotatedComponent Component(std::int16_t a, float fa, std::int16_t b, float fb) {
  const double exact = std::fma(static_cast<double>(b), static_cast<double>(fb),
                                static_cast<double>(a) * static_cast<double>(fa));
  const auto in_256ths = static_cast<std::int64_t>(std::nearbyint(exact * 256.0));
  // Floor division by 256 and the low 8 bits, for negative values too.
  const std::int64_t whole = (in_256ths - (in_256ths & 0xFF)) / 256;
  return {Wrap16(static_cast<std::int32_t>(whole)), static_cast<std::uint8_t>(in_256ths & 0xFF)};
}

}  // namespace

Rotation TurnFactors(std::int16_t degrees) {
  const float theta = static_cast<float>(degrees) * kRadiansPerDegree;
  const auto cosine = static_cast<float>(std::cos(static_cast<double>(theta)));
  const auto sine = static_cast<float>(std::sin(static_cast<double>(theta)));
  return {cosine, -kAspect * sine, sine / kAspect};
}

RotatedDisplacement Rotate(const Rotation& rotation, std::int16_t dx, std::int16_t dy) {
  return {Component(dx, rotation.f1, dy, rotation.f3), Component(dy, rotation.f1, dx, rotation.f2)};
}

}  // namespace augensumme
