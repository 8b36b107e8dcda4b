// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

namespace augensumme {

// SDL wakes its event wait by sending an event to the window over a second X connection. When
// the window is closed and destroyed on the first connection, that event can reach the server
// after the window is gone, and Xlib's default error handler would end the program with
// status 1. This installs a handler that lets exactly that error pass and leaves every other
// error to the handler before it. Call it before SDL's video starts; it does nothing where
// there is no Xlib.
void TolerateLateEventsToClosedWindows();

}  // namespace augensumme
