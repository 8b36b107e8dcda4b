// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace augensumme {

// A number as the board letters it: a leading blank when not negative, "-" otherwise.
std::string FormatNumber(std::int16_t value);
// Single precision: at most seven significant digits, the exponent form from 1E+07 on.
std::string FormatNumber(float value);

}  // namespace augensumme
