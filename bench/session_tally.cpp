// SPDX-License-Identifier: GPL-2.0-or-later
// Built only into the measurement copy of the core (see CMakeLists.txt), whose namespace
// carries another name, so it links beside the normal core.
#include "session_tally.h"

#include <algorithm>
#include <vector>

#include "mode3_session.h"

namespace {

std::uint64_t* active_writes = nullptr;
std::vector<bool>* active_touched = nullptr;

}  // namespace

void CountPixelWrites(std::size_t offset, std::size_t count) {
  if (active_writes == nullptr) return;
  *active_writes += count;
  std::fill_n(active_touched->begin() + static_cast<std::ptrdiff_t>(offset), count, true);
}

SessionTally TallyMode3Session() {
  augensumme::Mode3Session session;
  const augensumme::PixelStore& store = session.session.machine.console.Pixels;
  const augensumme::PixelStore before = store;
  SessionTally tally;
  std::vector<bool> touched(augensumme::kPixelCount, false);
  active_writes = &tally.pixel_writes;
  active_touched = &touched;
  session.Run();
  active_writes = nullptr;
  active_touched = nullptr;
  tally.distinct_pixels =
      static_cast<std::uint64_t>(std::count(touched.begin(), touched.end(), true));
  for (std::size_t i = 0; i < augensumme::kPixelCount; ++i) {
    if (store.pixels[i] != before.pixels[i]) ++tally.changed_pixels;
  }
  return tally;
}
