// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <SDL2/SDL_events.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "host/keyboard_queue.h"
#include "host/poll_pacing.h"
#include "platform/sdl/picture_saver.h"
#include "platform/sdl/sdl_bell.h"
#include "platform/sdl/sdl_presenter.h"

namespace augensumme {

// PLATFORM: the desktop. The real machine: an SDL2 window for the picture and the keyboard,
// SDL audio for the bell, the local wall clock, and the process's standard streams and
// terminal.
//   Implements: every call of Host. The picture at the largest whole-number scale that fits,
//   or reduced by area averaging in a small window; fullscreen (Alt+Enter, --fullscreen) at
//   4:3, sharp-bilinear; PrtSc saves the picture as a PNG in the pictures folder, on a thread
//   of its own, the outcome in the title; the bell; redirected standard input and output
//   (posix/redirection.h); the start-up text screen and the error report on the terminal
//   (posix/terminal.h); the window's icon; SIGINT, SIGTERM and SIGHUP end the run.
//   Lacks: nothing the Host asks for.
// LIMITATIONS: without a display OpenPicture fails, and the report goes to the terminal. Some
//   desktops keep PrtSc for themselves; without an audio device the bell is silent. Keys
//   typed while the queue holds 16 are dropped.
// DEPENDENCIES: SDL2 (libsdl2-dev), libpng through platform/png, POSIX (platform/posix), and
//   Xlib where the video driver is X11 (x11_visual.h, x11_errors.h).
//
// The program waits by polling. The host shows the picture when the program polls and it
// changed, at most once per display frame, and sleeps inside the polls as PollPacing decides.
class SdlHost final : public Host, private PacedHost {
 public:
  // Ends the program on SIGINT, SIGTERM and SIGHUP (see platform/posix/ending_signals.h).
  SdlHost();
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;
  ~SdlHost() override;

  bool OpenPicture(const PixelStore& store, const Palette& palette) override;
  void ClosePicture() override;
  std::optional<KeyEvent> TakeKey() override;
  void DiscardKeys() override;
  void ShortPause() override;
  void Beep() override;
  ClockReading ReadClock(ClockGrain grain) override;
  bool IsInputRedirected() override;
  bool IsOutputRedirected() override;
  std::optional<std::uint8_t> ReadInputByte() override;
  void WriteOutput(std::string_view bytes) override;
  void WriteTerminal(std::string_view bytes) override;
  void WaitTerminalKey() override;
  void WriteErrorLog(std::string_view bytes) override;

  // The icon the desktop shows for the window: width x height pixels of 0xAARRGGBB, row by
  // row.
  struct WindowIcon {
    std::vector<std::uint32_t> argb;
    int width = 0;
    int height = 0;
  };
  // Kept, and set on the window whenever it is made. An icon whose size and pixels disagree
  // is ignored.
  void SetWindowIcon(WindowIcon icon);
  // The icon is made by `make` once the first picture is on the screen, so that making it
  // never delays that picture.
  void SetWindowIconMaker(std::function<WindowIcon()> make) { icon_maker_ = std::move(make); }
  // Whether the window opens fullscreen. Alt+Enter switches either way.
  void SetStartFullscreen(bool fullscreen) { start_fullscreen_ = fullscreen; }
  // Whether the window is the console whatever standard input and output are: neither then
  // counts as redirected. A desktop session hands every program it starts a log file or the
  // journal as its output, which is no redirection the user asked for.
  void SetWindowIsConsole(bool window_is_console) { window_is_console_ = window_is_console; }

 private:
  using Clock = std::chrono::steady_clock;

  // Takes in the window's events and shows the picture when a frame is due.
  void Service();
  void HandleEvent(const SDL_Event& event);
  void PresentIfDue(Clock::time_point now);
  void PresentNow(Clock::time_point now);
  // PacedHost: the picture's version, the key queue, the local clock, and sleeping until a
  // window event or for `at_most`, whichever comes first.
  std::uint64_t PictureVersion() override;
  std::optional<KeyEvent> PopKey() override { return keys_.Pop(); }
  LocalTime ReadLocalTime() override;
  void WaitForChange(std::chrono::nanoseconds at_most) override;
  void NoteSecondChangeSeen(const LocalTime& now) override;
  void EndIfWindowClosed();
  void ApplyWindowIcon();
  void SavePicture();
  // Shows a save's outcome in the title for a while, and the plain title after it.
  void UpdateTitle(Clock::time_point now);

  SdlPresenter presenter_;
  PictureSaver saver_;
  const PixelStore* store_ = nullptr;
  const Palette* palette_ = nullptr;
  bool start_fullscreen_ = false;
  bool window_is_console_ = false;
  // Wakes a sleeping poll when a save is done.
  Uint32 saved_event_ = 0;
  std::optional<Clock::time_point> title_message_until_;
  SdlBell bell_;
  KeyboardQueue keys_;
  PollPacing pacing_;
  bool video_ready_ = false;
  bool window_closed_ = false;
  Uint16 last_key_modifiers_ = 0;
  Clock::time_point last_present_{};
  Clock::time_point last_pump_{};
  bool first_picture_shown_ = false;
  std::optional<bool> input_redirected_;
  std::optional<bool> output_redirected_;
  std::function<WindowIcon()> icon_maker_;
  WindowIcon icon_;
};

}  // namespace augensumme
