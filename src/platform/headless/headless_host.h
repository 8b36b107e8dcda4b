// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/host.h"

namespace augensumme {

// Clock readings in one pause, with nothing drawn and no key poll, after which a headless run
// gives the pause up as one that can never end.
inline constexpr std::uint64_t kPauseReadingLimit = 10'000'000;

// PLATFORM: none, the null back-end. A host without a window, for tests and the replay tool:
// keys come from a script, the clock is virtual, and everything the program shows or sounds
// is captured.
//   Implements: every call of Host, against memory: the picture is the PixelStore alone, the
//   bell a count, standard output, the terminal and the error log strings; redirection only
//   as its Options pretend it. A pause that can never end on the virtual clock, and a key
//   poll past the script's end, end the run with ProgramEnd instead of hanging.
//   Lacks: everything that reaches the machine: no window, sound, real clock, terminal,
//   streams, PrtSc or fullscreen.
// DEPENDENCIES: none beyond the C++ library.
class HeadlessHost final : public Host {
 public:
  struct Options {
    std::vector<KeyEvent> keys;
    // Virtual clock: reading n is start + n * tick, wrapping at midnight.
    std::uint32_t clock_start_ms = 12 * 3600 * 1000;
    std::uint32_t tick_ms = 10;
    // A key poll that finds the script used up ends the run (ProgramEnd kScriptExhausted);
    // when false it finds no key instead, until empty_poll_limit empty polls in a row end the
    // run as a pause that never ends (ProgramEnd kPauseLimit), so a wait cannot hang a test.
    bool end_when_keys_run_out = true;
    std::uint64_t empty_poll_limit = 1'000'000;
    // A run of clock readings with no key poll and nothing drawn in between that reaches this
    // many ends the run (ProgramEnd kPauseLimit): a pause that can never end.
    std::uint64_t pause_reading_limit = kPauseReadingLimit;
    bool refuse_picture = false;
    // Redirection, for testing those paths; the replay tool redirects neither.
    std::optional<std::string> redirected_input;
    bool output_redirected = false;
  };

  HeadlessHost() : HeadlessHost(Options{}) {}
  explicit HeadlessHost(Options options);

  bool OpenPicture(const PixelStore& store, const Palette& palette) override;
  void ClosePicture() override;
  std::optional<KeyEvent> TakeKey() override;
  void DiscardKeys() override;
  void ShortPause() override {}
  void Beep() override { ++bells_; }
  ClockReading ReadClock(ClockGrain grain) override;
  bool IsInputRedirected() override { return options_.redirected_input.has_value(); }
  bool IsOutputRedirected() override { return options_.output_redirected; }
  std::optional<std::uint8_t> ReadInputByte() override;
  void WriteOutput(std::string_view bytes) override { output_.append(bytes); }
  void WriteTerminal(std::string_view bytes) override { terminal_.append(bytes); }
  void WaitTerminalKey() override { ++terminal_key_waits_; }
  void WriteErrorLog(std::string_view bytes) override { error_log_.append(bytes); }

  // Called at every key poll, before the key is taken, and at every clock reading.
  std::function<void()> on_key_poll;
  std::function<void()> on_clock_reading;

  // The clock as it will read next, in milliseconds since midnight.
  std::uint32_t NextClockMs() const;
  void AddKeys(const std::vector<KeyEvent>& keys);

  bool picture_open() const { return picture_open_; }
  int bells() const { return bells_; }
  std::uint64_t clock_readings() const { return clock_readings_; }
  std::uint64_t key_polls() const { return key_polls_; }
  std::size_t keys_left() const { return options_.keys.size() - next_key_; }
  const std::string& output() const { return output_; }
  const std::string& terminal() const { return terminal_; }
  const std::string& error_log() const { return error_log_; }
  int terminal_key_waits() const { return terminal_key_waits_; }

 private:
  Options options_;
  const PixelStore* store_ = nullptr;
  bool picture_open_ = false;
  std::size_t next_key_ = 0;
  std::size_t next_input_byte_ = 0;
  int bells_ = 0;
  int terminal_key_waits_ = 0;
  std::uint64_t clock_readings_ = 0;
  std::uint64_t key_polls_ = 0;
  std::uint64_t readings_in_a_row_ = 0;
  std::uint64_t empty_polls_in_a_row_ = 0;
  std::uint64_t version_at_last_reading_ = 0;
  std::string output_;
  std::string terminal_;
  std::string error_log_;
};

}  // namespace augensumme
