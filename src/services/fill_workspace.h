// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace augensumme {

// Scratch memory of the region fill, kept with the machine so that a fill does not allocate
// again once it has run.
struct FillWorkspace {
  struct Seed {
    std::int16_t x;
    std::int16_t y;
  };
  std::vector<std::uint64_t> visited;  // one bit per pixel of the screen
  std::vector<Seed> seeds;
};

}  // namespace augensumme
