// augensumme: two dice thrown again and again, their sums counted on a histogram.
#include "app/icon.h"
#include "game/game_flow.h"
#include "platform/program_end.h"
#include "platform/sdl/sdl_host.h"

namespace {
// The window icon's size: twice the drawn icon, so its pixels stay square.
constexpr int kWindowIconPx = 64;
}  // namespace

int main() {
  augensumme::SdlHost host;
  const augensumme::IconImage icon =
      augensumme::ScaleIcon(augensumme::DrawIconPicture(), kWindowIconPx);
  host.SetWindowIcon(icon.argb, icon.size_px, icon.size_px);
  augensumme::Session session(host);
  try {
    augensumme::RunProgram(session);
  } catch (const augensumme::ProgramEnd&) {
    // Every end, a fatal error included, gives status 0; the display is given back first.
    host.ClosePicture();
  }
  return 0;
}
