// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <SDL2/SDL_audio.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace augensumme {

// The bell: a short tone through SDL audio. The device is opened at the first ring, so that
// start-up does not wait for the sound system, and closed again after a quiet spell, so that
// its mixing thread does not run while the program waits. Without a device it stays silent.
class SdlBell {
 public:
  using Clock = std::chrono::steady_clock;

  SdlBell() = default;
  SdlBell(const SdlBell&) = delete;
  SdlBell& operator=(const SdlBell&) = delete;
  ~SdlBell() { Close(); }

  // Starts the tone; returns at once. A ring while the tone still sounds adds nothing.
  void Ring();
  // Closes the device once it has been quiet for a while; called as the program polls.
  void Service(Clock::time_point now);
  void Close();

 private:
  bool OpenDevice();

  bool unavailable_ = false;
  bool subsystem_ready_ = false;
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
  std::vector<std::int16_t> tone_;
  Clock::time_point last_ring_{};
};

}  // namespace augensumme
