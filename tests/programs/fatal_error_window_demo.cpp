// SPDX-License-Identifier: GPL-2.0-or-later
// A small program on the real window host for the window tests: it writes "Fehlerprobe" at
// row 3, column 5 and then makes an invalid request (text colour 16), so that the fatal-error
// report and its key prompt stand on the window. The game itself never makes such a request.
#include "host/program_end.h"
#include "platform/sdl/sdl_host.h"
#include "services/console_screen.h"
#include "services/console_text.h"
#include "services/machine.h"

int main() {
  augensumme::SdlHost host;
  augensumme::Machine m(host);
  try {
    augensumme::SetGraphicsMode(m);
    augensumme::SetCursor(m, 3, 5);
    augensumme::PrintText(m, "Fehlerprobe");
    augensumme::SetTextColour(m, 16);
  } catch (const augensumme::ProgramEnd&) {
    host.ClosePicture();
  }
  return 0;
}
