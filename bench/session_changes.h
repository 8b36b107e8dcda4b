// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The floor of the mode "3" session: what copying each throw's changed rows costs. The changes
// of the board and of each throw are taken from the session itself, as the stretch of every
// picture row from its first to its last pixel that the step changed, and replayed into a
// picture as copies.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "mode3_session.h"

namespace augensumme {

struct SessionChanges {
  struct Copy {
    std::uint32_t offset;  // into the picture
    std::uint32_t length;
    std::uint32_t from;  // into bytes
  };
  std::vector<Copy> copies;
  std::vector<std::uint8_t> bytes;  // the new colours of every copy, one after the other
  std::size_t steps = 0;            // the board, then each throw

  // Copies every throw's changed rows into `pixels`, in the session's order.
  void Replay(std::uint8_t* pixels) const {
    for (const Copy& c : copies) {
      __builtin_memcpy(pixels + c.offset, bytes.data() + c.from, c.length);
    }
  }
};

// Runs the session once, taking the picture before the board, before every throw (its clock
// reading) and at the end, and keeps what changed from one to the next.
inline SessionChanges RecordSessionChanges() {
  Mode3Session session;
  const PixelStore& store = session.session.machine.console.Pixels;
  std::vector<std::vector<std::uint8_t>> pictures;
  pictures.emplace_back(store.pixels.begin(), store.pixels.end());
  session.host.on_clock_reading = [&] {
    pictures.emplace_back(store.pixels.begin(), store.pixels.end());
  };
  session.Run();
  session.host.on_clock_reading = nullptr;
  pictures.emplace_back(store.pixels.begin(), store.pixels.end());
  SessionChanges changes;
  changes.steps = pictures.size() - 1;
  for (std::size_t t = 0; t + 1 < pictures.size(); ++t) {
    const std::vector<std::uint8_t>& before = pictures[t];
    const std::vector<std::uint8_t>& after = pictures[t + 1];
    for (int y = 0; y < kScreenHeight; ++y) {
      const std::size_t row = PixelStore::Offset(0, y);
      int first = 0;
      while (first < kScreenWidth && before[row + first] == after[row + first]) ++first;
      if (first == kScreenWidth) continue;
      int last = kScreenWidth - 1;
      while (before[row + last] == after[row + last]) --last;
      const auto length = static_cast<std::uint32_t>(last - first + 1);
      changes.copies.push_back({static_cast<std::uint32_t>(row + first), length,
                                static_cast<std::uint32_t>(changes.bytes.size())});
      changes.bytes.insert(changes.bytes.end(), after.begin() + row + first,
                           after.begin() + row + last + 1);
    }
  }
  return changes;
}

}  // namespace augensumme
