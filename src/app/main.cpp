// augensumme: two dice thrown again and again, their sums counted on a histogram.
#include "game/game_flow.h"
#include "platform/program_end.h"
#include "platform/sdl/sdl_host.h"

int main() {
  augensumme::SdlHost host;
  augensumme::Session session(host);
  try {
    augensumme::RunProgram(session);
  } catch (const augensumme::ProgramEnd&) {
    // Every end, a fatal error included, gives status 0; the display is given back first.
    host.ClosePicture();
  }
  return 0;
}
