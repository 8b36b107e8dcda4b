// SPDX-License-Identifier: GPL-2.0-or-later
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "services/number_text.h"

namespace augensumme {

namespace {

constexpr int kSourceDigits = 16;
constexpr int kShownDigits = 7;
constexpr float kSevenDigitLimit = 1e7F;

// A decimal number digits x 10^exponent, without leading zeros.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// Sixteen significant digits of a positive finite magnitude, trailing zeros dropped.
Decimal SixteenDigits(double magnitude) {
  char buffer[64];
  // printf rather than to_chars: the web build's library has no floating-point to_chars.
  const int length = std::snprintf(buffer, sizeof buffer, "%.*e", kSourceDigits - 1, magnitude);
  // "d.ddddddddddddddde+xx": the digits around the point, then the power of the first.
  const std::string text(buffer, static_cast<std::size_t>(length));
  const std::size_t e_pos = text.find('e');
  Decimal d;
  d.digits = text.substr(0, 1) + text.substr(2, e_pos - 2);
  d.exponent = std::atoi(text.c_str() + e_pos + 1) - (kSourceDigits - 1);
  return d;
}

void DropTrailingZeros(Decimal& d) {
  while (d.digits.size() > 1 && d.digits.back() == '0') {
    d.digits.pop_back();
    ++d.exponent;
  }
}

// Keeps seven digits; only the eighth decides whether the last kept one goes up.
void KeepSevenDigits(Decimal& d) {
  if (d.digits.size() <= kShownDigits) return;
  const bool round_up = d.digits[kShownDigits] >= '5';
  d.exponent += static_cast<int>(d.digits.size()) - kShownDigits;
  d.digits.resize(kShownDigits);
  if (!round_up) return;
  int i = kShownDigits - 1;
  while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
    d.digits[static_cast<std::size_t>(i)] = '0';
    --i;
  }
  if (i >= 0) {
    ++d.digits[static_cast<std::size_t>(i)];
  } else {
    // 9999999 + 1: the number becomes 1000000 and the point moves one place.
    d.digits = "1000000";
    ++d.exponent;
  }
}

std::string ExponentForm(const Decimal& d) {
  const int k = static_cast<int>(d.digits.size());
  std::string text(1, d.digits[0]);
  if (k > 1) {
    text += '.';
    text.append(d.digits, 1);
  }
  const int x = d.exponent + k - 1;
  text += x >= 0 ? "E+" : "E-";
  const std::string power = std::to_string(std::abs(x));
  if (power.size() < 2) text += '0';
  return text + power;
}

std::string FixedForm(const Decimal& d) {
  const int k = static_cast<int>(d.digits.size());
  const int n = k + d.exponent;
  if (n >= k) return d.digits + std::string(static_cast<std::size_t>(n - k), '0');
  // Built by appending: GCC 12 warns falsely about operator+ on a literal here.
  std::string text;
  if (n > 0) {
    const auto before = static_cast<std::size_t>(n);
    text.append(d.digits, 0, before).append(1, '.').append(d.digits, before);
  } else {
    text.append(1, '.').append(static_cast<std::size_t>(-n), '0').append(d.digits);
  }
  return text;
}

// A sign character and the decimal digits of `magnitude`, made in one string: the board's
// numbers are formatted at every throw.
std::string SignAndDigits(char sign, std::uint32_t magnitude) {
  std::array<char, 16> buffer{};
  buffer[0] = sign;
  const std::to_chars_result end =
      std::to_chars(buffer.data() + 1, buffer.data() + buffer.size(), magnitude);
  return std::string(buffer.data(), end.ptr);
}

}  // namespace

std::string FormatNumber(std::int16_t value) {
  // The magnitude in 32 bits, so that -32768 has one.
  const std::int32_t wide = value;
  return SignAndDigits(wide < 0 ? '-' : ' ', static_cast<std::uint32_t>(wide < 0 ? -wide : wide));
}

std::string FormatNumber(float value) {
  if (value == 0.0f) return " 0";
  const char sign_character = value < 0.0f ? '-' : ' ';
  // Not produced by the program; a short text that stays readable if one ever appears.
  if (std::isnan(value)) return " NAN";
  if (std::isinf(value)) return std::string(1, sign_character).append("INF");

  // Whole numbers below 10^7, such as the board's counts, read as their digits; this skips
  // the decimal expansion below, which gives the same text for them.
  const float magnitude = std::fabs(value);
  if (magnitude < kSevenDigitLimit && std::trunc(magnitude) == magnitude) {
    return SignAndDigits(sign_character, static_cast<std::uint32_t>(magnitude));
  }

  Decimal d = SixteenDigits(static_cast<double>(magnitude));
  DropTrailingZeros(d);
  KeepSevenDigits(d);
  DropTrailingZeros(d);
  const int k = static_cast<int>(d.digits.size());
  const bool exponent_form = std::abs(d.exponent) > kShownDigits || k + d.exponent > kShownDigits;
  return std::string(1, sign_character).append(exponent_form ? ExponentForm(d) : FixedForm(d));
}

}  // namespace augensumme
