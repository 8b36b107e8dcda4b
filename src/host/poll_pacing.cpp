// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/poll_pacing.h"

#include <algorithm>

namespace augensumme {

bool PollPacing::DrewSinceLastPoll(PacedHost& host) {
  const std::uint64_t version = host.PictureVersion();
  const bool drew = last_version_ && *last_version_ != version;
  last_version_ = version;
  return drew;
}

bool PollPacing::SpinningAfterIdlePoll() {
  if (idle_polls_ < kSpinningPolls) ++idle_polls_;
  return idle_polls_ >= kSpinningPolls;
}

std::optional<KeyEvent> PollPacing::TakeKey(PacedHost& host) {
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

ClockReading PollPacing::ReadClock(PacedHost& host, ClockUse use) {
  return use == ClockUse::kHundredths ? ReadHundredths(host) : ReadRoundedSecond(host);
}

ClockReading PollPacing::ReadHundredths(PacedHost& host) {
  const bool drew = DrewSinceLastPoll(host);
  LocalTime now = host.ReadLocalTime();
  const int hundredth = HundredthOfDay(now.reading);
  const bool changed = last_hundredth_ != hundredth;
  last_hundredth_ = hundredth;
  if (drew || changed) {
    idle_polls_ = 0;
    return now.reading;
  }
  if (!SpinningAfterIdlePoll()) return now.reading;
  host.WaitForChange(UntilHundredthChanges(now.into_second));
  now = host.ReadLocalTime();
  last_hundredth_ = HundredthOfDay(now.reading);
  return now.reading;
}

ClockReading PollPacing::ReadRoundedSecond(PacedHost& host) {
  const bool drew = DrewSinceLastPoll(host);
  LocalTime now = host.ReadLocalTime();
  const int rounded = RoundedSecond(now.reading);
  const bool changed = last_rounded_second_ != rounded;
  last_rounded_second_ = rounded;
  if (drew || changed) {
    if (changed && idle_polls_ >= kSpinningPolls) host.NoteSecondChangeSeen(now);
    idle_polls_ = 0;
    return now.reading;
  }
  if (!SpinningAfterIdlePoll()) return now.reading;
  host.WaitForChange(UntilRoundedSecondChanges(now.into_second));
  now = host.ReadLocalTime();
  const int after_wait = RoundedSecond(now.reading);
  if (after_wait != last_rounded_second_) host.NoteSecondChangeSeen(now);
  last_rounded_second_ = after_wait;
  return now.reading;
}

FrameWait PaceFrame(bool picture_pending, std::chrono::nanoseconds since_last_present,
                    std::chrono::nanoseconds frame_interval, std::chrono::nanoseconds at_most) {
  if (!picture_pending) return {false, at_most};
  const std::chrono::nanoseconds frame_left = frame_interval - since_last_present;
  if (frame_left <= frame_left.zero()) return {true, at_most};
  return {false, std::min(frame_left, at_most)};
}

}  // namespace augensumme
