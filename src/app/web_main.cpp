// augensumme in a browser page: two dice thrown again and again, their sums counted on a
// histogram. When the program ends the page offers to start it again.
#include <emscripten.h>

#include <memory>

#include "game/game_flow.h"
#include "platform/program_end.h"
#include "platform/web/web_host.h"
#include "platform/web/web_page.h"

namespace {

void RunOnce() {
  augensumme::WebHost host;
  // The session holds the whole picture: keep it off the stack.
  auto session = std::make_unique<augensumme::Session>(host);
  augensumme_show_state(1);
  try {
    augensumme::RunProgram(*session);
  } catch (const augensumme::ProgramEnd&) {
    // Every end, a fatal error included, leaves a blank picture.
    host.ClosePicture();
  }
  augensumme_show_state(0);
}

}  // namespace

// The page's "start again" button.
extern "C" EMSCRIPTEN_KEEPALIVE void augensumme_start() {
  RunOnce();
}

int main() {
  RunOnce();
  return 0;
}
