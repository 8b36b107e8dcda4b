// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>

namespace augensumme {

// The 24-bit state of the random generator; it lives for the whole run.
struct RandomState {
  std::uint32_t value = 0x050000;
};

}  // namespace augensumme
