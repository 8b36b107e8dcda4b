// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "host/picture.h"

namespace augensumme::fuzzing {

// A broken promise ends the run at once, which the fuzzer records as a finding.
inline void Require(bool condition) {
  if (!condition) std::abort();
}

// Every colour index fits 4 bits: no byte of the store has any of its high bits set.
inline bool AllColoursFit(const PixelStore& store) {
  std::uint64_t high_bits = 0;
  for (std::size_t i = 0; i < store.pixels.size(); i += sizeof high_bits) {
    std::uint64_t word;
    std::memcpy(&word, &store.pixels[i], sizeof word);
    high_bits |= word;
  }
  return (high_bits & 0xF0F0F0F0F0F0F0F0ULL) == 0;
}

}  // namespace augensumme::fuzzing
