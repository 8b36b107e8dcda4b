// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sdl/sdl_bell.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <numbers>

#include "platform/sdl/library_messages.h"

namespace augensumme {
namespace {

// Synthesises a short sine tone and hands it whole to SDL's audio queue, so no callback has to
// feed it. Ring opens the device when needed, Service closes it after a quiet spell, and Close
// also gives up the audio subsystem. The first failure to open silences later rings.
constexpr int kSampleRate = 44100;
constexpr double kToneHz = 800.0;
constexpr double kToneSeconds = 0.25;
// Short ramps at both ends keep the tone from clicking.
constexpr double kRampSeconds = 0.005;
constexpr double kAmplitude = 0.3 * 32767.0;
constexpr auto kIdleBeforeClose = std::chrono::seconds(5);

std::vector<std::int16_t> MakeTone(int sample_rate) {
  // 44100 Hz gives 11025 samples and a ramp of 220.5 samples.
  const auto count = static_cast<std::size_t>(sample_rate * kToneSeconds);
  const double ramp = sample_rate * kRampSeconds;
  std::vector<std::int16_t> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / sample_rate;
    const double from_edge = static_cast<double>(std::min(i, count - 1 - i));
    // Rises from 0 at either edge to 1: sample 110 is at about half volume.
    const double envelope = std::min(1.0, from_edge / ramp);
    samples[i] = static_cast<std::int16_t>(
        std::lround(kAmplitude * envelope * std::sin(2.0 * std::numbers::pi * kToneHz * t)));
  }
  return samples;
}

}  // namespace

bool SdlBell::OpenDevice() {
  if (!subsystem_ready_) {
    SilenceSoundLibraryMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    subsystem_ready_ = true;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 1024;
  wanted.callback = nullptr;  // queued: the tone is handed over whole
  // The device may choose another rate, reported in spec_; SDL converts any other difference from
  // the format asked for.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &spec_, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) return false;
  if (tone_.empty() || spec_.freq != kSampleRate) tone_ = MakeTone(spec_.freq);
  // SDL opens devices paused; without this the queued tone would never play.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlBell::Ring() {
  if (unavailable_) return;
  if (device_ == 0 && !OpenDevice()) {
    // No sound on this machine: silent for the rest of the run, never an error.
    unavailable_ = true;
    Close();
    return;
  }
  // Set even when the tone is still queued, so repeated rings keep the device open.
  last_ring_ = Clock::now();
  if (SDL_GetQueuedAudioSize(device_) > 0) return;
  SDL_QueueAudio(device_, tone_.data(), static_cast<Uint32>(tone_.size() * sizeof(std::int16_t)));
}

void SdlBell::Service(Clock::time_point now) {
  if (device_ != 0 && now - last_ring_ > kIdleBeforeClose && SDL_GetQueuedAudioSize(device_) == 0) {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
}

// Can be called repeatedly, as each part is released only if held. The device goes before its
// subsystem.
void SdlBell::Close() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  if (subsystem_ready_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ready_ = false;
  }
}

}  // namespace augensumme
