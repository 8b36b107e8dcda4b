// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <emscripten/html5.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "host/host.h"
#include "host/keyboard_queue.h"
#include "host/poll_pacing.h"
#include "platform/web/web_presenter.h"

namespace augensumme {

// PLATFORM: the browser. The machine in a browser page: the picture on a canvas, the page's
// keyboard, Web Audio for the bell and the browser's clock. The program keeps its polling
// loops; every wait gives the page back to the browser (Asyncify), so the page stays
// responsive.
//   Implements: the picture, the keys (the browser's own shortcuts stay the browser's), the
//   bell, the clock; the terminal's text is shown in the page's terminal box, the error
//   report and standard output go to the browser's console.
//   Lacks: redirection (a page has no standard streams: never redirected); a terminal to
//   answer on (WaitTerminalKey returns at once); PrtSc and fullscreen, which the page offers
//   as its buttons (Bild speichern, Vollbild) outside the host.
// LIMITATIONS: the bell sounds only once a key has been pressed (the browsers' autoplay rule).
//   In a tab in the background the browser slows its timers, so pauses may end late there.
// DEPENDENCIES: Emscripten with Asyncify; web_library.js (the page's side of web_page.h) and
//   web/page.js.
//
// The host shows the picture when the program polls and it changed, at most once per
// display frame, and sleeps inside the polls as PollPacing decides.
class WebHost final : public Host, private PacedHost {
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
  ClockReading ReadClock(ClockGrain grain) override;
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
  // PacedHost: the picture's version, the key queue, the browser's clock, and sleeping until
  // a key arrives or for `at_most`, showing what is pending first.
  std::uint64_t PictureVersion() override;
  std::optional<KeyEvent> PopKey() override { return keys_.Pop(); }
  LocalTime ReadLocalTime() override;
  void WaitForChange(std::chrono::nanoseconds at_most) override;
  void WaitMs(double at_most_ms);

  WebPresenter presenter_;
  KeyboardQueue keys_;
  PollPacing pacing_;
  const PixelStore* store_ = nullptr;
  double last_present_ms_ = 0;
  double last_yield_ms_ = 0;
};

}  // namespace augensumme
