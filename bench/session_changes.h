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
    for (const Copy& c : copies) CopyStretch(pixels + c.offset, bytes.data() + c.from, c.length);
  }

  // A stretch copied inline, a word at a time, the last word and the short ones overlapping:
  // the stretches are about 19 bytes, for which a call of the library's memcpy costs more than
  // the copy.
  static void CopyStretch(std::uint8_t* to, const std::uint8_t* from, std::size_t length) {
    if (length >= 8) {
      for (std::size_t i = 0; i + 8 < length; i += 8) CopyWord<8>(to + i, from + i);
      CopyWord<8>(to + length - 8, from + length - 8);
    } else if (length >= 4) {
      CopyWord<4>(to, from);
      CopyWord<4>(to + length - 4, from + length - 4);
    } else if (length >= 2) {
      CopyWord<2>(to, from);
      CopyWord<2>(to + length - 2, from + length - 2);
    } else if (length == 1) {
      *to = *from;
    }
  }

  // A copy of a fixed size, which the compiler makes one load and one store.
  template <std::size_t kBytes>
  static void CopyWord(std::uint8_t* to, const std::uint8_t* from) {
    __builtin_memcpy(to, from, kBytes);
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
