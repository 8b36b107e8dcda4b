// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/web_host.h"

#include <emscripten.h>

#include <string>

#include "host/cp437.h"
#include "platform/web/browser_shortcuts.h"
#include "platform/web/web_clock.h"
#include "platform/web/web_keymap.h"
#include "platform/web/web_page.h"

namespace augensumme {
namespace {

// Runs the program inside a browser page: key events go into a queue, drawing reaches the page at
// a limited rate, and waits hand control back to the browser. Polling calls such as TakeKey go
// through Service, so a loop that never waits still yields about once a frame. WaitMs does the
// same for idle time, and both share the times of the last present and the last yield.
constexpr double kFrameMs = 1000.0 / 60;
constexpr double kShortPauseMs = 250;

}  // namespace

EM_BOOL WebHost::OnKeyDown(int /*event_type*/, const EmscriptenKeyboardEvent* event, void* host) {
  BrowserKey key;
  key.key = event->key;
  key.code = event->code;
  key.shift = event->shiftKey != 0;
  key.ctrl = event->ctrlKey != 0;
  key.alt = event->altKey != 0;
  key.meta = event->metaKey != 0;
  if (IsBrowserShortcut(key)) return EM_FALSE;  // never cancelled, never typed
  const auto mapped = MapBrowserKey(key);
  if (!mapped) return EM_FALSE;  // the browser keeps its own use of the key
  // Queued before the wake, so that whoever the wake resumes finds the key.
  static_cast<WebHost*>(host)->keys_.Push(*mapped);
  augensumme_wake();
  return EM_TRUE;  // taken: no scrolling, no find-as-you-type, no browser shortcut
}

// The key callback is set only once the presenter is open, so a failed opening leaves none behind.
// When already open, the earlier store stays in use.
bool WebHost::OpenPicture(const PixelStore& store, const Palette& palette) {
  if (presenter_.is_open()) return true;
  if (!presenter_.Open(store, palette)) return false;
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &OnKeyDown);
  store_ = &store;
  last_yield_ms_ = emscripten_get_now();
  // Nothing has been shown at opening: the first drawn picture goes up at once.
  last_present_ms_ = last_yield_ms_ - kFrameMs;
  return true;
}

// Unhooks the keys before clearing the queue. store_ keeps its pointer, so PictureVersion also
// asks whether the presenter is open.
void WebHost::ClosePicture() {
  if (!presenter_.is_open()) return;
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  presenter_.Close();
  keys_.Clear();
}

void WebHost::PresentNow(double now_ms) {
  presenter_.Present();
  last_present_ms_ = now_ms;
}

// Presenting and yielding are timed separately: 10 ms after both neither happens, after 17 ms both
// are due.
void WebHost::Service() {
  const double now = emscripten_get_now();
  if (presenter_.NeedsPresent() && now - last_present_ms_ >= kFrameMs) PresentNow(now);
  if (now - last_yield_ms_ >= kFrameMs) {
    // A long burst of drawing: let the browser show it and take in keys.
    emscripten_sleep(0);
    // Read afresh, because the sleep itself takes time.
    last_yield_ms_ = emscripten_get_now();
  }
}

std::uint64_t WebHost::PictureVersion() {
  return presenter_.is_open() && store_ != nullptr ? store_->version : 0;
}

LocalTime WebHost::ReadLocalTime() {
  return LocalTimeAt(augensumme_local_ms());
}

void WebHost::WaitForChange(std::chrono::nanoseconds at_most) {
  WaitMs(std::chrono::duration<double, std::milli>(at_most).count());
}

// May return before at_most_ms is over, so callers that need the full time must loop.
void WebHost::WaitMs(double at_most_ms) {
  using Ms = std::chrono::duration<double, std::milli>;
  using std::chrono::duration_cast;
  using std::chrono::nanoseconds;
  const double now = emscripten_get_now();
  // Nothing more is coming to draw: show what is pending, when its frame is due.
  const FrameWait frame = PaceFrame(
      presenter_.NeedsPresent(), duration_cast<nanoseconds>(Ms(now - last_present_ms_)),
      duration_cast<nanoseconds>(Ms(kFrameMs)), duration_cast<nanoseconds>(Ms(at_most_ms)));
  if (frame.present_now) PresentNow(now);
  augensumme_wait(Ms(frame.sleep).count());
  last_yield_ms_ = emscripten_get_now();
}

std::optional<KeyEvent> WebHost::TakeKey() {
  Service();
  return pacing_.TakeKey(*this);
}

void WebHost::DiscardKeys() {
  // Yields first if due, so that keys the browser still holds arrive and are dropped too.
  Service();
  keys_.Clear();
}

void WebHost::ShortPause() {
  const double end = emscripten_get_now() + kShortPauseMs;
  // A key can end a wait early: woken after 100 ms, the loop waits for the remaining 150.
  for (double now = emscripten_get_now(); now < end; now = emscripten_get_now()) {
    WaitMs(end - now);
  }
}

void WebHost::Beep() {
  augensumme_beep();
}

ClockReading WebHost::ReadClock(ClockGrain grain) {
  Service();
  return pacing_.ReadClock(*this, grain);
}

void WebHost::WriteOutput(std::string_view bytes) {
  const std::string text = Cp437ToUtf8(bytes);
  // The size is that of the converted text, since one CP437 byte can become several in UTF-8.
  augensumme_write_error_log(text.data(), text.size());
}

void WebHost::WriteTerminal(std::string_view bytes) {
  const std::string text = Cp437ToUtf8(bytes);
  augensumme_write_terminal(text.data(), text.size());
}

void WebHost::WriteErrorLog(std::string_view bytes) {
  const std::string text = Cp437ToUtf8(bytes);
  augensumme_write_error_log(text.data(), text.size());
}

}  // namespace augensumme
