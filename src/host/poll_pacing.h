// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "host/clock_reading.h"
#include "host/key_event.h"

namespace augensumme {

// What the poll pacing needs of a host that shows a picture and reads a real clock.
class PacedHost {
 public:
  virtual ~PacedHost() = default;

  // The picture's PixelStore::version now; any constant while no picture is open.
  virtual std::uint64_t PictureVersion() = 0;
  // The oldest key typed and not yet taken, or nothing; never waits.
  virtual std::optional<KeyEvent> PopKey() = 0;
  // One reading of the local clock.
  virtual LocalTime ReadLocalTime() = 0;
  // Sleeps until a key or another event may have arrived, or for `at_most`, whichever comes
  // first, showing a picture that is still pending meanwhile.
  virtual void WaitForChange(std::chrono::nanoseconds at_most) = 0;
  // A clock reading found the rounded second changed while the program was spinning: the
  // moment a pause ends. For timing logs; nothing by default.
  virtual void NoteSecondChangeSeen(const LocalTime& /*now*/) {}
};

// When a host sleeps inside a poll. The program waits by polling, for a key or for the clock
// to change; a poll that can answer (a key waits, the reading changed) or that follows drawing
// answers at once, and only a program plainly spinning sleeps, until the answer can next
// change:
// - key polls: after several in a row with nothing drawn and nothing new, until a key arrives
//   or the rounded second changes at the next half second (a key wait may watch the clock);
// - clock readings: the second reading in a row that finds the clock unchanged at its reader's
//   grain, with nothing drawn, sleeps until the next change at that grain: the next half
//   second for the clock text, the next hundredth for SecondsSinceMidnight. The reading right
//   after a change or after drawing never sleeps, so a wait that starts then reads the clock
//   as it is, and mode 3's throws are not slowed.
// Any loop of readings gets the same answers as spinning would, only later by the time a
// spinning loop would have taken to see them.
class PollPacing {
 public:
  // Key polls in a row with nothing drawn and nothing new before the host sleeps in them.
  static constexpr int kSpinningPolls = 8;
  // Clock readings in a row with the clock unchanged and nothing drawn before one sleeps.
  static constexpr int kSpinningReadings = 2;

  // A key poll: the oldest key, or nothing, possibly after sleeping.
  std::optional<KeyEvent> TakeKey(PacedHost& host);
  // A clock reading, possibly taken after sleeping until it changed at `grain`.
  ClockReading ReadClock(PacedHost& host, ClockGrain grain);

 private:
  // Whether anything was drawn since the previous poll of either kind.
  bool DrewSinceLastPoll(PacedHost& host);
  // Counts a poll that found nothing new; true once the program is plainly spinning.
  bool SpinningAfterIdlePoll();

  int idle_polls_ = 0;
  std::optional<std::uint64_t> last_version_;
  std::optional<ClockReading> last_reading_;
};

// The frame cadence of a host that shows its picture at most once a frame, before it sleeps:
// a picture still pending goes up now when its frame is due, else the sleep ends at the end
// of its frame, so that it goes up then.
struct FrameWait {
  bool present_now = false;
  std::chrono::nanoseconds sleep{0};
};
FrameWait PaceFrame(bool picture_pending, std::chrono::nanoseconds since_last_present,
                    std::chrono::nanoseconds frame_interval, std::chrono::nanoseconds at_most);

}  // namespace augensumme
