#pragma once

#include <emscripten/html5.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/host.h"
#include "platform/keyboard_queue.h"
#include "platform/web/web_presenter.h"

namespace augensumme {

// The machine in a browser page: the picture on a canvas, the page's keyboard, Web Audio for
// the bell and the browser's clock. The program keeps its polling loops; every wait gives the
// page back to the browser (Asyncify), so the page stays responsive.
//
// The host shows the picture when the program polls and it changed, at most once per
// display frame, and when the program plainly spins (several polls in a row with nothing
// drawn and nothing new) it sleeps inside the poll until a key arrives or the rounded clock
// second next changes.
class WebHost final : public Host {
 public:
  WebHost() = default;
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;
  ~WebHost() override { ClosePicture(); }

  bool OpenPicture(const PixelStore& store, const Palette& palette) override;
  void ClosePicture() override;
  std::optional<KeyEvent> TakeKey() override;
  void DiscardKeys() override;
  void ShortPause() override;
  void Beep() override;
  ClockReading ReadClock() override;
  // A page has no redirected streams.
  bool IsInputRedirected() override { return false; }
  bool IsOutputRedirected() override { return false; }
  std::optional<std::uint8_t> ReadInputByte() override { return std::nullopt; }
  void WriteOutput(std::string_view bytes) override;
  void WriteTerminal(std::string_view bytes) override;
  // Nobody can answer on a terminal the page does not have.
  void WaitTerminalKey() override {}
  void WriteErrorLog(std::string_view bytes) override;

 private:
  static EM_BOOL OnKeyDown(int event_type, const EmscriptenKeyboardEvent* event, void* host);

  // Shows the picture when a frame is due, and gives the browser a turn when the program
  // has kept it for a frame.
  void Service();
  void PresentNow(double now_ms);
  // Sleeps until a key arrives or for `at_most_ms`, showing what is pending first.
  void WaitForChange(double at_most_ms);
  // Counts a poll that found nothing new; true once the program is plainly spinning.
  bool SpinningAfterIdlePoll();

  WebPresenter presenter_;
  KeyboardQueue keys_;
  double last_present_ms_ = 0;
  double last_yield_ms_ = 0;
  int idle_polls_ = 0;
  std::optional<int> last_rounded_second_;
};

}  // namespace augensumme
