// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sdl/bell_thread.h"

#include <memory>
#include <thread>
#include <utility>

namespace augensumme {

// Ring and Stop set flags under mutex_ and wake the thread; Run takes the flags and calls the
// output with the mutex released. Ring starts that thread when none is held in join_, and Stop
// joins it and resets the flags. join_ is used outside the mutex, so Ring and Stop must not
// overlap.
BellThread::ThreadStart BellThread::StandardThreads() {
  return [](std::function<void()> run) -> std::function<void()> {
    // std::function needs a copyable callable, and a std::thread can only be moved.
    auto thread = std::make_shared<std::thread>(std::move(run));
    return [thread] { thread->join(); };
  };
}

BellThread::BellThread(std::unique_ptr<ToneOutput> output, Clock::duration idle_before_close,
                       ThreadStart start_thread)
    : output_(std::move(output)),
      idle_before_close_(idle_before_close),
      start_thread_(std::move(start_thread)) {}

void BellThread::Ring() {
  if (unavailable_.load()) return;
  {
    const std::lock_guard lock(mutex_);
    // A flag, not a count: rings that come before Run takes it merge into one tone.
    ring_pending_ = true;
  }
  if (join_) {
    wake_.notify_one();
    return;
  }
  join_ = start_thread_([this] { Run(); });
  // Without a thread there is no bell either.
  if (!join_) unavailable_.store(true);
}

void BellThread::Stop() {
  if (!join_) return;
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  // Joins with the mutex free, since Run needs it to see stopping_ and leave.
  std::exchange(join_, nullptr)();
  const std::lock_guard lock(mutex_);
  stopping_ = false;
  ring_pending_ = false;
}

void BellThread::Run() {
  bool open = false;
  Clock::time_point last_ring{};
  std::unique_lock lock(mutex_);
  for (;;) {
    const auto woken = [this] { return stopping_ || ring_pending_; };
    if (!open) {
      wake_.wait(lock, woken);
    } else if (!wake_.wait_until(lock, last_ring + idle_before_close_, woken)) {
      // A quiet spell: the device goes, unless the tone still sounds.
      lock.unlock();
      if (output_->Sounding()) {
        last_ring = Clock::now();
      } else {
        output_->Close();
        open = false;
      }
      lock.lock();
      continue;
    }
    // Tested before the ring, so stopping drops a ring still pending.
    if (stopping_) break;
    ring_pending_ = false;
    lock.unlock();
    if (!open && !output_->Open()) {
      // No sound on this machine: silent for the rest of the run, never an error.
      unavailable_.store(true);
      // Open can fail with the audio subsystem already up, as in SdlTone, so Close must still
      // follow.
      output_->Close();
      return;
    }
    open = true;
    output_->Play();
    last_ring = Clock::now();
    lock.lock();
  }
  lock.unlock();
  if (open) output_->Close();
}

}  // namespace augensumme
