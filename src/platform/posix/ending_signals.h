// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

namespace augensumme {

// Makes SIGINT (Ctrl+C on the terminal), SIGTERM and SIGHUP end the program at once, whatever
// it is waiting for: the terminal gets its mode back (see terminal.h) and the process exits
// with the conventional status 128 + the signal's number. The window and the sound device go
// with the process. Install before any library that chains its own handlers to these.
void EndOnSignals();

}  // namespace augensumme
