// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "host/clock_reading.h"
#include "host/key_event.h"
#include "host/picture.h"

namespace augensumme {

// Everything the services need of the machine they run on. One host serves one run; it is
// called from the program's single thread only. Any call may throw ProgramEnd (kWindowClosed)
// when the user closes the window.
class Host {
 public:
  virtual ~Host() = default;

  // Opens the 640 x 480 picture, which shows `store` through `palette` from now on. Both
  // outlive the picture. Returns false when no such picture can be had.
  virtual bool OpenPicture(const PixelStore& store, const Palette& palette) = 0;
  // Closes the picture and gives the display back. Does nothing when none is open.
  virtual void ClosePicture() = 0;

  // The oldest key typed and not yet taken, or nothing. Never waits for a key to be typed,
  // but may show the picture and, when the program is plainly spinning, sleep a little.
  virtual std::optional<KeyEvent> TakeKey() = 0;
  // Drops every key typed so far and not yet taken.
  virtual void DiscardKeys() = 0;
  // Waits a short moment (before a key prompt), keeping the window alive.
  virtual void ShortPause() = 0;

  // Sounds the bell once; never blocks and never fails.
  virtual void Beep() = 0;

  // One reading of the local time of day, for a reader who tells readings apart at `grain`
  // (which change a host that sleeps in spinning readings waits for).
  virtual ClockReading ReadClock(ClockGrain grain) = 0;

  // Whether standard input / output are redirected (a regular file or a pipe).
  virtual bool IsInputRedirected() = 0;
  virtual bool IsOutputRedirected() = 0;
  // The next byte of redirected standard input, waiting for it; nothing at its end.
  virtual std::optional<std::uint8_t> ReadInputByte() = 0;
  // Bytes for redirected standard output, unchanged. Throws ProgramEnd (kOutputFailed) when
  // they cannot be written.
  virtual void WriteOutput(std::string_view bytes) = 0;

  // The start-up text screen (the terminal): code page 437 bytes to show there.
  virtual void WriteTerminal(std::string_view bytes) = 0;
  // Waits for one key on the terminal, not echoed. Returns at once when standard input is
  // no terminal, since then nobody can answer.
  virtual void WaitTerminalKey() = 0;
  // A copy of a report for standard error, written after the picture has closed.
  virtual void WriteErrorLog(std::string_view bytes) = 0;
};

}  // namespace augensumme
