// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sdl/bell_thread.h"

#include <utility>

namespace augensumme {

BellThread::BellThread(std::unique_ptr<ToneOutput> output, Clock::duration idle_before_close)
    : output_(std::move(output)), idle_before_close_(idle_before_close) {}

void BellThread::Ring() {
  if (unavailable_.load()) return;
  {
    const std::lock_guard lock(mutex_);
    ring_pending_ = true;
  }
  if (!thread_.joinable()) {
    thread_ = std::thread([this] { Run(); });
  } else {
    wake_.notify_one();
  }
}

void BellThread::Stop() {
  if (!thread_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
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
    if (stopping_) break;
    ring_pending_ = false;
    lock.unlock();
    if (!open && !output_->Open()) {
      // No sound on this machine: silent for the rest of the run, never an error.
      unavailable_.store(true);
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
