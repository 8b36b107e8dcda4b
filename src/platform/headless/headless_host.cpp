// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/headless/headless_host.h"

#include <utility>

#include "host/program_end.h"

namespace augensumme {
// Stands in for the machine from memory: keys come from a script, input bytes from a string, and
// the clock moves only when it is read. A key poll and a newly drawn picture both reset the count
// of readings in a row, so only a wait with neither reaches the pause limit.
HeadlessHost::HeadlessHost(Options options) : options_(std::move(options)) {}

bool HeadlessHost::OpenPicture(const PixelStore& store, const Palette& /*palette*/) {
  if (options_.refuse_picture) return false;
  store_ = &store;
  picture_open_ = true;
  return true;
}

void HeadlessHost::ClosePicture() {
  // The pixels stay in the store, so a run's last picture can still be written out.
  picture_open_ = false;
  store_ = nullptr;
}

std::optional<KeyEvent> HeadlessHost::TakeKey() {
  // Runs before the end-of-script check, so keys the hook adds through AddKeys can be taken in
  // this same poll.
  if (on_key_poll) on_key_poll();
  ++key_polls_;
  readings_in_a_row_ = 0;
  if (next_key_ == options_.keys.size()) {
    if (options_.end_when_keys_run_out) {
      EndRun(ProgramEnd{ProgramEnd::Reason::kScriptExhausted, 0});
    }
    // The limit itself is still allowed: with a limit of 3, the fourth empty poll ends the run.
    if (++empty_polls_in_a_row_ > options_.empty_poll_limit) {
      EndRun(ProgramEnd{ProgramEnd::Reason::kPauseLimit, 0});
    }
    return std::nullopt;
  }
  empty_polls_in_a_row_ = 0;
  return options_.keys[next_key_++];
}

void HeadlessHost::DiscardKeys() {
  // Skips the keys without erasing them, so keys added later are still delivered.
  next_key_ = options_.keys.size();
}

void HeadlessHost::AddKeys(const std::vector<KeyEvent>& keys) {
  options_.keys.insert(options_.keys.end(), keys.begin(), keys.end());
}

std::uint32_t HeadlessHost::NextClockMs() const {
  // With the default start and tick, reading 4,320,000 lands on midnight and gives 0.
  return static_cast<std::uint32_t>((options_.clock_start_ms + clock_readings_ * options_.tick_ms) %
                                    kDayMs);
}

ClockReading HeadlessHost::ReadClock(ClockGrain /*grain*/) {
  // Taken before the count goes up, so NextClockMs called in the hook already gives the following
  // reading.
  const std::uint32_t now = NextClockMs();
  ++clock_readings_;
  // Something drawn since the last reading means the program is not stuck in one pause.
  if (store_ != nullptr && store_->version != version_at_last_reading_) {
    version_at_last_reading_ = store_->version;
    readings_in_a_row_ = 0;
  }
  if (on_clock_reading) on_clock_reading();
  if (++readings_in_a_row_ > options_.pause_reading_limit) {
    EndRun(ProgramEnd{ProgramEnd::Reason::kPauseLimit, 0});
  }
  return ClockReadingAtMs(now);
}

std::optional<std::uint8_t> HeadlessHost::ReadInputByte() {
  if (!options_.redirected_input || next_input_byte_ >= options_.redirected_input->size()) {
    return std::nullopt;
  }
  return static_cast<std::uint8_t>((*options_.redirected_input)[next_input_byte_++]);
}

}  // namespace augensumme
