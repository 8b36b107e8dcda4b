// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/sdl/bell_thread.h"

namespace augensumme {

// The bell: a short tone through SDL audio, on a thread of its own (bell_thread.h). Nothing
// the program shows waits for the sound system: not the device's opening at the first ring,
// nor its closing after a quiet spell, nor a driver giving up where there is no sound card.
// Without a device it stays silent.
//
// The thread starts and ends SDL's audio; the host starts and ends its video only while the
// thread is not running (Close first), since SDL counts its subsystems without locking.
class SdlBell {
 public:
  SdlBell();

  // Starts the tone; returns at once. A ring while the tone still sounds adds nothing.
  void Ring() { thread_.Ring(); }
  // Closes the device and ends the thread; waits for it.
  void Close() { thread_.Stop(); }

 private:
  BellThread thread_;
};

}  // namespace augensumme
