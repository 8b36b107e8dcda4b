// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <signal.h>

namespace augensumme {

// Makes SIGINT (Ctrl+C on the terminal), SIGTERM and SIGHUP end the program at once, whatever
// it is waiting for: the terminal gets its mode back (see terminal.h) and the process exits
// with the conventional status 128 + the signal's number. The window and the sound device go
// with the process. Install before any library that chains its own handlers to these.
void EndOnSignals();

// While one lives, on any thread, a file is being put in its place: the signals that end the
// program wait on this thread, and EndOnSignals' ending waits for it on the others (about 2 s
// at most), so that the file is there whole or not at all. Keep it to a few system calls.
class EndingHeldOff {
 public:
  EndingHeldOff();
  ~EndingHeldOff();
  EndingHeldOff(const EndingHeldOff&) = delete;
  EndingHeldOff& operator=(const EndingHeldOff&) = delete;

 private:
  sigset_t previous_{};
};

}  // namespace augensumme
