// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sdl/sdl_host.h"

#include <SDL2/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <utility>

#include "host/program_end.h"
#include "platform/posix/ending_signals.h"
#include "platform/posix/local_clock.h"
#include "platform/posix/redirection.h"
#include "platform/posix/terminal.h"
#include "platform/sdl/host_log.h"
#include "platform/sdl/library_messages.h"
#include "platform/sdl/no_picture_reason.h"
#include "platform/sdl/sdl_keymap.h"
#include "platform/sdl/video_driver_choice.h"
#include "platform/sdl/window_keys.h"
#include "platform/sdl/x11_errors.h"

namespace augensumme {
namespace {

// Below this a wait is slept precisely instead of waiting for window events.
constexpr auto kPreciseWait = std::chrono::milliseconds(3);
constexpr auto kShortPause = std::chrono::milliseconds(250);
// How often a wait for redirected input looks after the window.
constexpr int kInputWaitSliceMs = 50;
// Window events are taken in at most this often: a program reading the clock in a loop (a
// pause, mode 3's throws) would otherwise ask the display for news at every reading.
constexpr auto kEventPumpInterval = std::chrono::milliseconds(1);
// How long the title tells of a saved picture.
constexpr auto kTitleMessageTime = std::chrono::seconds(3);

}  // namespace

SdlHost::SdlHost() {
  EndOnSignals();
  // SDL's own handlers would turn these signals into a close of the window, or into nothing
  // at all while there is no window.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

SdlHost::~SdlHost() {
  ClosePicture();
  bell_.Close();
  SDL_Quit();
}

bool SdlHost::OpenPicture(const PixelStore& store, const Palette& palette) {
  if (presenter_.is_open()) return true;
  // The bell's thread starts and ends SDL's audio, which SDL counts with its video unlocked.
  bell_.Close();
  TolerateLateEventsToClosedWindows();
  // The window's class names the desktop entry's StartupWMClass; a value set by the user wins.
  setenv("SDL_VIDEO_X11_WMCLASS", SdlPresenter::kWindowClass, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", SdlPresenter::kWindowClass, 0);
  DisplaySearch search;
  search.display = std::getenv("DISPLAY");
  search.wayland_display = std::getenv("WAYLAND_DISPLAY");
  search.requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  // Why there is no picture, said once on standard error before the program's own report.
  const auto say_why = [&search] {
    search.error = SDL_GetError();
    std::string display_error;
    if (search.display != nullptr && search.display[0] != '\0') {
      display_error = XDisplayFailure(search.display);
      search.display_error = display_error;
    }
    const std::string wayland_error =
        WaylandDisplayFailure(search.wayland_display, std::getenv("XDG_RUNTIME_DIR"));
    search.wayland_error = wayland_error;
    std::fprintf(stderr, "%s\n", NoPictureReason(search).c_str());
  };
  SDL_ClearError();
  {
    const QuietDisplaySearch quiet;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      say_why();
      return false;
    }
  }
  video_ready_ = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  search.driver = driver != nullptr ? driver : "";
  if (ShowsNoPicture(search.driver, search.requested)) {
    search.driver_shows_nothing = true;
    say_why();
    ClosePicture();
    return false;
  }
  // On X, our own scaling into the window's memory: no texture, so no GL stack is loaded (an
  // environment variable of the same name still wins). Other drivers (Wayland, KMS) have no
  // window memory of their own; SDL gives them one through a texture.
  if (std::string_view(driver) == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!presenter_.Open(store, palette, start_fullscreen_)) {
    say_why();
    ClosePicture();
    return false;
  }
  store_ = &store;
  palette_ = &palette;
  if (saved_event_ == 0) {
    const Uint32 type = SDL_RegisterEvents(1);
    if (type != static_cast<Uint32>(-1)) saved_event_ = type;
  }
  saver_.SetOnDone([type = saved_event_] {
    if (type == 0) return;
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
  });
  SDL_StartTextInput();
  // The program reads only the keyboard, and the window a right click; dropped events never
  // wake a sleeping poll. The sound devices' events are the bell's thread's, which needs none.
  for (const Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL, SDL_KEYUP,
                            SDL_TEXTEDITING, SDL_AUDIODEVICEADDED, SDL_AUDIODEVICEREMOVED}) {
    SDL_EventState(type, SDL_IGNORE);
  }
  ApplyWindowIcon();
  // The first picture drawn is shown at the first poll, without waiting for a frame.
  last_present_ = Clock::time_point{};
  last_pump_ = Clock::time_point{};
  first_picture_shown_ = false;
  window_closed_ = false;
  return true;
}

void SdlHost::ClosePicture() {
  // The audio thread goes first: with it still running, tearing the window down can end the
  // process in an X error (seen under load after the bell had rung).
  bell_.Close();
  // Pictures asked for are written before the program ends, unless saving hangs: then the
  // end comes anyway, and says what was lost.
  for (const std::string& name : saver_.Finish()) {
    std::fprintf(
        stderr,
        "augensumme: Bild nicht gespeichert: %s (das Speichern kam in %lld Sekunden "
        "nicht zu Ende)\n",
        name.c_str(),
        static_cast<long long>(
            std::chrono::duration_cast<std::chrono::seconds>(PictureSaver::kFinishWait).count()));
  }
  title_message_until_.reset();
  presenter_.Close();
  store_ = nullptr;
  palette_ = nullptr;
  if (video_ready_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    video_ready_ = false;
  }
}

void SdlHost::EndIfWindowClosed() {
  if (!window_closed_) return;
  ClosePicture();
  throw ProgramEnd{ProgramEnd::Reason::kWindowClosed, 0};
}

void SdlHost::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      window_closed_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.windowID != presenter_.window_id()) break;
      presenter_.FitNewWindowToItsFrame();
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          window_closed_ = true;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
          presenter_.Invalidate();
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      last_key_modifiers_ = event.key.keysym.mod;
      if (const WindowKey window_key = WindowKeyOf(event.key.keysym);
          window_key != WindowKey::kNone) {
        if (event.key.repeat != 0) break;
        if (window_key == WindowKey::kToggleFullscreen) presenter_.ToggleFullscreen();
        if (window_key == WindowKey::kSavePicture) SavePicture();
        break;
      }
      if (auto key = MapKeyDown(event.key.keysym)) {
        keys_.Push(*key);
        LogHostMoment("key");
      }
      break;
    // Some desktops keep PrtSc for their own screenshots; a right click is no key of the game.
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_RIGHT &&
          event.button.windowID == presenter_.window_id()) {
        SavePicture();
      }
      break;
    case SDL_TEXTINPUT:
      if (!AcceptsTextInput(last_key_modifiers_)) break;
      for (const KeyEvent key : MapTextInput(event.text.text)) {
        keys_.Push(key);
        LogHostMoment("key");
      }
      break;
    default:
      break;
  }
}

void SdlHost::SavePicture() {
  if (store_ == nullptr || palette_ == nullptr) return;
  saver_.Save(*store_, *palette_, std::time(nullptr));
}

void SdlHost::UpdateTitle(Clock::time_point now) {
  while (auto result = saver_.TakeResult()) {
    presenter_.SetTitle(result->saved ? "Bild gespeichert: " + result->text
                                      : "Bild nicht gespeichert: " + result->text);
    title_message_until_ = now + kTitleMessageTime;
  }
  if (title_message_until_ && now >= *title_message_until_) {
    presenter_.SetTitle(SdlPresenter::kTitle);
    title_message_until_.reset();
  }
}

void SdlHost::PresentNow(Clock::time_point now) {
  presenter_.Present();
  last_present_ = now;
  first_picture_shown_ = true;
  if (icon_maker_) {
    SetWindowIcon(std::exchange(icon_maker_, nullptr)());
  }
}

void SdlHost::PresentIfDue(Clock::time_point now) {
  if (presenter_.is_open() && presenter_.NeedsPresent() &&
      now - last_present_ >= presenter_.frame_interval()) {
    PresentNow(now);
  }
}

void SdlHost::Service() {
  EndIfWindowClosed();
  const auto now = Clock::now();
  if (!presenter_.is_open()) return;
  // The first picture goes up before the window's first events are taken in, which takes a
  // millisecond or two: the menu appears as soon as the program first waits.
  if (!first_picture_shown_) PresentIfDue(now);
  if (now - last_pump_ >= kEventPumpInterval) {
    last_pump_ = now;
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
      HandleEvent(event);
    }
    EndIfWindowClosed();
  }
  UpdateTitle(now);
  PresentIfDue(now);
}

std::uint64_t SdlHost::PictureVersion() {
  return presenter_.is_open() && store_ != nullptr ? store_->version : 0;
}

LocalTime SdlHost::ReadLocalTime() {
  return ReadLocalClock().local_time();
}

void SdlHost::NoteSecondChangeSeen(const LocalTime& now) {
  LogSecondChangeLateness(now.into_second);
}

void SdlHost::WaitForChange(std::chrono::nanoseconds at_most) {
  using std::chrono::duration_cast;
  using std::chrono::milliseconds;
  const auto now = Clock::now();
  if (title_message_until_) {
    at_most = std::clamp<std::chrono::nanoseconds>(*title_message_until_ - now, {}, at_most);
  }
  // Nothing more is coming to draw: show what is pending before sleeping.
  const FrameWait frame = PaceFrame(presenter_.is_open() && presenter_.NeedsPresent(),
                                    duration_cast<std::chrono::nanoseconds>(now - last_present_),
                                    presenter_.frame_interval(), at_most);
  if (frame.present_now) PresentNow(now);
  at_most = frame.sleep;
  if (!presenter_.is_open() || at_most <= kPreciseWait) {
    // Short waits are slept exactly; they end a pause within a fraction of a millisecond.
    const auto seconds = duration_cast<std::chrono::seconds>(at_most);
    const timespec delay{static_cast<std::time_t>(seconds.count()),
                         static_cast<long>((at_most - seconds).count())};
    nanosleep(&delay, nullptr);
  } else {
    // Wake a little early and sleep the rest exactly on the next poll.
    const auto wait = duration_cast<milliseconds>(at_most - kPreciseWait + milliseconds(1));
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(wait.count())) == 1) HandleEvent(event);
  }
  Service();
}

std::optional<KeyEvent> SdlHost::TakeKey() {
  Service();
  return pacing_.TakeKey(*this);
}

void SdlHost::DiscardKeys() {
  // Every key typed until now goes, also one the last millisecond brought.
  last_pump_ = Clock::time_point{};
  Service();
  keys_.Clear();
}

void SdlHost::ShortPause() {
  const auto end = Clock::now() + kShortPause;
  for (auto now = Clock::now(); now < end; now = Clock::now()) {
    WaitForChange(end - now);
  }
}

void SdlHost::Beep() {
  bell_.Ring();
}

ClockReading SdlHost::ReadClock(ClockGrain grain) {
  Service();
  return pacing_.ReadClock(*this, grain);
}

bool SdlHost::IsInputRedirected() {
  if (window_is_console_) return false;
  if (!input_redirected_) input_redirected_ = IsRedirected(STDIN_FILENO);
  return *input_redirected_;
}

bool SdlHost::IsOutputRedirected() {
  if (window_is_console_) return false;
  if (!output_redirected_) output_redirected_ = IsRedirected(STDOUT_FILENO);
  return *output_redirected_;
}

std::optional<std::uint8_t> SdlHost::ReadInputByte() {
  Service();
  if (presenter_.is_open() && !WaitReadable(STDIN_FILENO, 0)) {
    // The input keeps us waiting: show the picture and keep the window alive meanwhile.
    if (presenter_.NeedsPresent()) PresentNow(Clock::now());
    while (!WaitReadable(STDIN_FILENO, kInputWaitSliceMs)) {
      Service();
    }
  }
  return ReadByte(STDIN_FILENO);
}

void SdlHost::WriteOutput(std::string_view bytes) {
  if (WriteAll(STDOUT_FILENO, bytes)) return;
  // Text that cannot be written is lost: the run ends at once rather than going on as if it
  // had been written.
  const std::string message =
      std::string("augensumme: standard output: ") + std::strerror(errno) + "\n";
  ClosePicture();
  WriteAll(STDERR_FILENO, message);
  throw ProgramEnd{ProgramEnd::Reason::kOutputFailed, 0};
}

void SdlHost::WriteTerminal(std::string_view bytes) {
  WriteTerminalText(bytes);
}

void SdlHost::WaitTerminalKey() {
  WaitForTerminalKey();
}

void SdlHost::WriteErrorLog(std::string_view bytes) {
  WriteStandardError(bytes);
}

}  // namespace augensumme
