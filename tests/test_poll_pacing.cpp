// SPDX-License-Identifier: GPL-2.0-or-later
// When a host sleeps inside the program's polls, on a fake clock: the program's own loops (a
// key wait, a pause, a throw) against a host whose time moves only when it is polled or sleeps.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "host/poll_pacing.h"

namespace augensumme {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;
using std::chrono::seconds;

// Every poll costs a microsecond; sleeping moves the clock to the end of the sleep or to the
// next key's arrival, whichever comes first.
class FakeHost : public PacedHost {
 public:
  explicit FakeHost(nanoseconds start) : now_(start) {}

  std::uint64_t PictureVersion() override { return version; }
  std::optional<KeyEvent> PopKey() override {
    Tick();
    if (arrivals_.empty() || arrivals_.front() > now_) return std::nullopt;
    arrivals_.pop_front();
    return KeyEvent::Character('x');
  }
  LocalTime ReadLocalTime() override {
    Tick();
    const auto ms = std::chrono::duration_cast<milliseconds>(now_);
    return LocalTime{ClockReadingAtMs(static_cast<std::uint32_t>(ms.count())), now_ % seconds(1)};
  }
  void WaitForChange(nanoseconds at_most) override {
    ++sleeps;
    nanoseconds until = now_ + at_most;
    if (!arrivals_.empty() && arrivals_.front() < until) until = std::max(now_, arrivals_.front());
    slept += until - now_;
    now_ = until;
  }

  void KeyArrivesAt(nanoseconds when) { arrivals_.push_back(when); }
  nanoseconds now() const { return now_; }

  std::uint64_t version = 1;
  int sleeps = 0;
  nanoseconds slept{0};

 private:
  void Tick() { now_ += std::chrono::microseconds(1); }

  nanoseconds now_;
  std::deque<nanoseconds> arrivals_;
};

// What ClockText would show: the rounded second.
int ClockSecond(PollPacing& pacing, FakeHost& host) {
  return RoundedSecond(pacing.ReadClock(host, ClockGrain::kRoundedSecond));
}

TEST(PollPacing, PlainSpinningSleepsUntilEachHalfSecond) {
  FakeHost host(seconds(36000) + milliseconds(120));
  PollPacing pacing;
  int polls_without_sleep = 0;
  for (int poll = 0; poll < 100; ++poll) {
    const int sleeps = host.sleeps;
    EXPECT_FALSE(pacing.TakeKey(host));
    if (host.sleeps == sleeps) {
      ++polls_without_sleep;
    } else {
      // A key wait also wakes when a clock text could change.
      EXPECT_LT(host.now() % milliseconds(500), milliseconds(1)) << "poll " << poll;
    }
  }
  EXPECT_EQ(polls_without_sleep, PollPacing::kSpinningPolls - 1);
  // 93 sleeps of half a second each, the first one shorter.
  EXPECT_GE(host.now() - seconds(36000), milliseconds(500) * 92);
}

// A key held down in mode 2: the next key comes while the host sleeps in the key wait, within
// the same rounded second as the throw before.
TEST(PollPacing, AKeyAfterAnIdleWaitStartsAThrowWithoutSleeping) {
  FakeHost host(seconds(36000) + milliseconds(100));
  PollPacing pacing;
  const nanoseconds arrival = seconds(36000) + milliseconds(140);
  host.KeyArrivesAt(arrival);
  // The throw before: its clock reading, then its drawing.
  pacing.ReadClock(host, ClockGrain::kHundredth);
  ++host.version;
  std::optional<KeyEvent> key;
  while (!key) key = pacing.TakeKey(host);
  ASSERT_EQ(host.sleeps, 1) << "the key wait slept";
  EXPECT_LT(host.now() - arrival, milliseconds(1)) << "the sleep ends when the key arrives";

  // The throw reads the clock for its seed right away, before drawing anything.
  const int sleeps = host.sleeps;
  const nanoseconds before = host.now();
  pacing.ReadClock(host, ClockGrain::kHundredth);
  EXPECT_EQ(host.sleeps, sleeps);
  EXPECT_LT(host.now() - before, milliseconds(1));
  // Then it draws, and the clock readings of a pause after drawing never sleep either.
  ++host.version;
  pacing.ReadClock(host, ClockGrain::kHundredth);
  EXPECT_EQ(host.sleeps, sleeps);
}

TEST(PollPacing, APauseReadsTheClockAFewTimesAndEndsAtTheChange) {
  FakeHost host(seconds(36000) + milliseconds(600));
  PollPacing pacing;
  ++host.version;  // the step before the pause drew
  // A pause of two seconds as the program waits: until the clock text has changed twice.
  int readings = 0;
  const int start = ClockSecond(pacing, host);
  ++readings;
  int last = start;
  int changes = 0;
  while (changes < 2) {
    const int now = ClockSecond(pacing, host);
    ++readings;
    if (now != last) {
      ++changes;
      // Seen the moment the rounded second changed, at the half second.
      EXPECT_LT(host.now() % milliseconds(500), milliseconds(1)) << "change " << changes;
      last = now;
    }
  }
  EXPECT_EQ(last, start + 2);
  // The reading after a change answers at once, the next one sleeps until the next change.
  EXPECT_LE(readings, 1 + 2 * PollPacing::kSpinningReadings);
  EXPECT_EQ(host.sleeps, 2);
  EXPECT_GE(host.slept, milliseconds(1390));
}

// A pause as the program makes it: until the clock text shows its start plus n seconds.
int Pause(PollPacing& pacing, FakeHost& host, int n) {
  const int start = ClockSecond(pacing, host);
  while (ClockSecond(pacing, host) != start + n) {
  }
  return start;
}

TEST(PollPacing, APauseRightAfterAnotherStartsFromTheSecondTheFirstEndedOn) {
  FakeHost host(seconds(36000) + milliseconds(600));
  PollPacing pacing;
  ++host.version;
  const int first = Pause(pacing, host, 1);
  EXPECT_EQ(first, 36001);
  EXPECT_LT(host.now() - (seconds(36001) + milliseconds(500)), milliseconds(1));
  // Nothing drawn in between: its first reading still answers at once, so it lasts one second,
  // not two.
  const int second = Pause(pacing, host, 1);
  EXPECT_EQ(second, 36002);
  EXPECT_LT(host.now() - (seconds(36002) + milliseconds(500)), milliseconds(1));
}

// Mode 3 with at most one throw per clock reading: each throw draws, then reads the clock of
// SecondsSinceMidnight until it differs from the previous throw's. The wait sleeps until the
// next hundredth, never until a second changes.
TEST(PollPacing, AWaitForTheNextHundredthSleepsUntilItAndNoLonger) {
  FakeHost host(seconds(36000) + milliseconds(3));
  PollPacing pacing;
  constexpr int kThrows = 180;
  const nanoseconds start = host.now();
  ClockReading previous = pacing.ReadClock(host, ClockGrain::kHundredth);
  int readings = 1;
  for (int t = 1; t < kThrows; ++t) {
    ++host.version;  // the throw before drew
    ClockReading now = pacing.ReadClock(host, ClockGrain::kHundredth);
    ++readings;
    while (!ReadingsDiffer(now, previous, ClockGrain::kHundredth)) {
      now = pacing.ReadClock(host, ClockGrain::kHundredth);
      ++readings;
    }
    // Seen within a poll of the hundredth's start.
    EXPECT_LT(host.now() % milliseconds(10), microseconds(5)) << "throw " << t;
    previous = now;
  }
  EXPECT_LE(readings, kThrows * (1 + PollPacing::kSpinningReadings));
  EXPECT_GE(host.sleeps, kThrows - 1);
  EXPECT_LT(host.now() - start, milliseconds(10) * kThrows);
  EXPECT_GE(host.now() - start, milliseconds(10) * (kThrows - 2));
}

TEST(PollPacing, DrawingBetweenPollsNeverSleeps) {
  FakeHost host(seconds(36000));
  PollPacing pacing;
  for (int poll = 0; poll < 50; ++poll) {
    ++host.version;
    if (poll % 2 == 0) {
      pacing.TakeKey(host);
    } else {
      pacing.ReadClock(host, ClockGrain::kHundredth);
    }
  }
  EXPECT_EQ(host.sleeps, 0);
}

// The frame cadence as the window and the page use it: a host on the fake clock that shows a
// changed picture at most once a frame, through PaceFrame, before each sleep.
class FramedHost : public FakeHost {
 public:
  static constexpr nanoseconds kFrame = milliseconds(16);

  using FakeHost::FakeHost;
  void WaitForChange(nanoseconds at_most) override {
    const FrameWait frame =
        PaceFrame(version != shown_version_, now() - last_present_, kFrame, at_most);
    if (frame.present_now) Present();
    FakeHost::WaitForChange(frame.sleep);
  }
  void Present() {
    shown_version_ = version;
    last_present_ = now();
    presents.push_back(now());
  }

  std::vector<nanoseconds> presents;

 private:
  std::uint64_t shown_version_ = 0;
  nanoseconds last_present_{0};
};

TEST(FrameCadence, APendingPictureGoesUpAtItsFrameNeverLaterAndTheWaitGoesOn) {
  struct Case {
    nanoseconds drawn_after_present;
    nanoseconds shown_after_present;  // at the frame's end, or at once when that has passed
  };
  const Case cases[] = {
      {milliseconds(1), FramedHost::kFrame},
      {milliseconds(15), FramedHost::kFrame},
      {milliseconds(40), milliseconds(40)},
  };
  for (const Case& c : cases) {
    FramedHost host(seconds(36000) + milliseconds(100));
    host.Present();
    const nanoseconds start = host.now();
    host.WaitForChange(c.drawn_after_present);
    ++host.version;
    host.KeyArrivesAt(start + seconds(2));
    PollPacing pacing;
    while (!pacing.TakeKey(host)) {
    }
    ASSERT_EQ(host.presents.size(), 2U) << "drawn after " << c.drawn_after_present.count();
    const nanoseconds shown = host.presents[1] - start;
    EXPECT_GE(shown, c.shown_after_present);
    EXPECT_LT(shown, c.shown_after_present + milliseconds(1));
    // The key still ends the wait as it arrives.
    EXPECT_LT(host.now() - (start + seconds(2)), milliseconds(1));
  }
}

TEST(FrameCadence, NothingPendingIsNeverShownAndSleepsAsAsked) {
  const FrameWait idle = PaceFrame(false, milliseconds(1), FramedHost::kFrame, milliseconds(300));
  EXPECT_FALSE(idle.present_now);
  EXPECT_EQ(idle.sleep, milliseconds(300));
  const FrameWait short_wait =
      PaceFrame(true, milliseconds(1), FramedHost::kFrame, milliseconds(2));
  EXPECT_FALSE(short_wait.present_now);
  EXPECT_EQ(short_wait.sleep, milliseconds(2)) << "a shorter wait than the frame stays as asked";
}

// Mode 3 at one throw per clock value: each throw reads the hundredths until they differ from
// the previous throw's, then draws. The readings sleep until the next hundredth, not the next
// half second, and the picture goes up at the frame cadence while the histogram grows.
TEST(FrameCadence, ModeThreeThrowsOnePerHundredthAndIsShownEveryFrameMeanwhile) {
  FramedHost host(seconds(36000) + milliseconds(3));
  PollPacing pacing;
  const nanoseconds start = host.now();
  std::optional<int> last_seed;
  int readings = 0;
  for (int throw_index = 0; throw_index < 180; ++throw_index) {
    int seed = HundredthOfDay(pacing.ReadClock(host, ClockGrain::kHundredth));
    ++readings;
    while (last_seed == seed) {
      seed = HundredthOfDay(pacing.ReadClock(host, ClockGrain::kHundredth));
      ++readings;
    }
    last_seed = seed;
    ++host.version;  // the throw's drawing
  }
  const nanoseconds took = host.now() - start;
  EXPECT_GE(took, milliseconds(1780));  // 179 hundredths after the first throw
  EXPECT_LT(took, milliseconds(1810));
  // A few readings a throw, the rest of each hundredth asleep.
  EXPECT_LE(readings, 180 * (PollPacing::kSpinningPolls + 3));
  EXPECT_GE(host.slept, milliseconds(1700));
  // Shown as it grows: a picture every frame or so, never one frame skipped for long.
  ASSERT_GE(host.presents.size(), 90U);
  for (std::size_t i = 1; i < host.presents.size(); ++i) {
    EXPECT_LE(host.presents[i] - host.presents[i - 1], 2 * FramedHost::kFrame) << i;
  }
}

}  // namespace
}  // namespace augensumme
