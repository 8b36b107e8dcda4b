// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sdl/sdl_bell.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/sdl/library_messages.h"

namespace augensumme {
namespace {

constexpr int kSampleRate = 44100;
constexpr double kToneHz = 800.0;
constexpr double kToneSeconds = 0.25;
// Short ramps at both ends keep the tone from clicking.
constexpr double kRampSeconds = 0.005;
constexpr double kAmplitude = 0.3 * 32767.0;
// The device goes soon after the tone, so that no mixing thread runs in the pauses and key
// waits that follow a ring; closing and opening again cost only the bell's thread. Rings
// closer together (a key held down) keep it open.
constexpr auto kIdleBeforeClose = std::chrono::milliseconds(500);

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

// SDL audio, queued: the tone is handed over whole.
class SdlTone final : public ToneOutput {
 public:
  bool Open() override {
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
    wanted.callback = nullptr;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &spec_, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) return false;
    if (tone_.empty() || tone_rate_ != spec_.freq) {
      tone_ = MakeTone(spec_.freq);
      tone_rate_ = spec_.freq;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  void Play() override {
    if (device_ == 0 || Sounding()) return;
    SDL_QueueAudio(device_, tone_.data(), static_cast<Uint32>(tone_.size() * sizeof(std::int16_t)));
  }

  bool Sounding() override { return device_ != 0 && SDL_GetQueuedAudioSize(device_) > 0; }

  // Both take a while (the audio thread, a driver's device watch): on the bell's thread.
  void Close() override {
    if (device_ != 0) {
      SDL_CloseAudioDevice(device_);
      device_ = 0;
    }
    if (subsystem_ready_) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      subsystem_ready_ = false;
    }
  }

 private:
  bool subsystem_ready_ = false;
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
  std::vector<std::int16_t> tone_;
  int tone_rate_ = 0;
};

// SDL's own threads: SDL keeps per-thread state (its error text) that it frees only at the
// end of a thread it made.
std::function<void()> StartSdlThread(std::function<void()> run) {
  auto task = std::make_unique<std::function<void()>>(std::move(run));
  SDL_Thread* thread = SDL_CreateThread(
      [](void* data) {
        const std::unique_ptr<std::function<void()>> work(
            static_cast<std::function<void()>*>(data));
        (*work)();
        return 0;
      },
      "augensumme-bell", task.get());
  if (thread == nullptr) return nullptr;
  [[maybe_unused]] auto* owned_by_the_thread = task.release();
  return [thread] { SDL_WaitThread(thread, nullptr); };
}

}  // namespace

SdlBell::SdlBell() : thread_(std::make_unique<SdlTone>(), kIdleBeforeClose, StartSdlThread) {}

}  // namespace augensumme
