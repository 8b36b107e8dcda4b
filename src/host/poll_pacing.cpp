// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/poll_pacing.h"

#include <algorithm>

namespace augensumme {

// Decides when a polling call answers at once and when it sleeps first. Key polls and clock
// readings share one idle count and one remembered picture version, so drawing noticed by either
// kind is used up for both. A key, drawing or a changed reading sets the count back to zero.
// PaceFrame stands apart and keeps no state.
bool PollPacing::DrewSinceLastPoll(PacedHost& host) {
  const std::uint64_t version = host.PictureVersion();
  const bool drew = last_version_ && *last_version_ != version;
  last_version_ = version;
  return drew;
}

bool PollPacing::SpinningAfterIdlePoll() {
  // Stops at 8, so every further idle poll sleeps too until something resets the count.
  if (idle_polls_ < kSpinningPolls) ++idle_polls_;
  return idle_polls_ >= kSpinningPolls;
}

std::optional<KeyEvent> PollPacing::TakeKey(PacedHost& host) {
  // Comes before PopKey so that the version is recorded even when a key returns early.
  const bool drew = DrewSinceLastPoll(host);
  if (auto key = host.PopKey()) {
    idle_polls_ = 0;
    return key;
  }
  if (drew) {
    idle_polls_ = 0;
    return std::nullopt;
  }
  if (!SpinningAfterIdlePoll()) return std::nullopt;
  // A loop may also watch the clock, so the wait ends at its next change too.
  host.WaitForChange(UntilRoundedSecondChanges(host.ReadLocalTime().into_second));
  auto key = host.PopKey();
  if (key) idle_polls_ = 0;
  return key;
}

ClockReading PollPacing::ReadClock(PacedHost& host, ClockGrain grain) {
  const bool drew = DrewSinceLastPoll(host);
  LocalTime now = host.ReadLocalTime();
  const bool changed = !last_reading_ || ReadingsDiffer(*last_reading_, now.reading, grain);
  // Read before the reset below wipes the count.
  const bool was_spinning = idle_polls_ >= kSpinningReadings;
  last_reading_ = now.reading;
  if (drew || changed) {
    if (changed && was_spinning && grain == ClockGrain::kRoundedSecond) {
      host.NoteSecondChangeSeen(now);
    }
    idle_polls_ = 0;
    return now.reading;
  }
  if (idle_polls_ < kSpinningPolls) ++idle_polls_;
  // From zero, the first unchanged reading counts 1 and returns; the second counts 2 and sleeps.
  if (idle_polls_ < kSpinningReadings) return now.reading;
  host.WaitForChange(UntilReadingChanges(grain, now.into_second));
  const ClockReading before = now.reading;
  now = host.ReadLocalTime();
  last_reading_ = now.reading;
  if (ReadingsDiffer(before, now.reading, grain)) {
    if (grain == ClockGrain::kRoundedSecond) host.NoteSecondChangeSeen(now);
    // Seen at once: the next reading may begin a wait of its own.
    idle_polls_ = 0;
  }
  return now.reading;
}

FrameWait PaceFrame(bool picture_pending, std::chrono::nanoseconds since_last_present,
                    std::chrono::nanoseconds frame_interval, std::chrono::nanoseconds at_most) {
  if (!picture_pending) return {false, at_most};
  // With a 16 ms frame, 10 ms gone leaves 6 ms to sleep, capped by at_most; 20 ms gone gives -4,
  // so it presents now.
  const std::chrono::nanoseconds frame_left = frame_interval - since_last_present;
  if (frame_left <= frame_left.zero()) return {true, at_most};
  return {false, std::min(frame_left, at_most)};
}

}  // namespace augensumme
