// Built only into the copy of the core that logs pixel writes (see CMakeLists.txt), where
// the core's namespace carries another name, so it links beside the normal core.
#include "pixel_write_log.h"

#include "mode3_session.h"
#include "services/pen_pixels.h"

namespace {
std::vector<LoggedPixelWrite>* active_log = nullptr;
}  // namespace

namespace augensumme {

void LogPixelWrite(std::size_t offset, std::uint8_t colour) {
  if (active_log != nullptr) {
    active_log->push_back(LoggedPixelWrite{static_cast<std::uint32_t>(offset), colour});
  }
}

}  // namespace augensumme

std::vector<LoggedPixelWrite> LogMode3SessionPixelWrites() {
  augensumme::Mode3Session session;
  std::vector<LoggedPixelWrite> log;
  active_log = &log;
  session.Run();
  active_log = nullptr;
  return log;
}
