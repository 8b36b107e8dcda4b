// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace augensumme {

// The sound system as the bell's thread uses it. Every call is made on that thread only.
class ToneOutput {
 public:
  virtual ~ToneOutput() = default;
  // Opens a device; may take long (a sound server to reach, a driver to give up on). False
  // when there is none.
  virtual bool Open() = 0;
  // Starts the tone on the open device, unless it still sounds.
  virtual void Play() = 0;
  // Whether the tone still sounds.
  virtual bool Sounding() = 0;
  // Closes the open device and lets the sound system go; may take long too.
  virtual void Close() = 0;
};

// Rings the bell on a thread of its own, so that no caller ever waits for the sound system:
// the device is opened at the first ring, and closed again after a quiet spell (so that no
// mixing thread runs while the program waits), both on that thread. When no device opens the
// bell stays silent for the rest of the run.
class BellThread {
 public:
  using Clock = std::chrono::steady_clock;
  // Runs its argument on a new thread and returns what waits for that thread's end; nothing
  // when no thread could be made. The sound system may want threads of its own making, which
  // it tidies up after.
  using ThreadStart = std::function<std::function<void()>(std::function<void()>)>;
  // Threads of the standard library.
  static ThreadStart StandardThreads();

  BellThread(std::unique_ptr<ToneOutput> output, Clock::duration idle_before_close,
             ThreadStart start_thread = StandardThreads());
  BellThread(const BellThread&) = delete;
  BellThread& operator=(const BellThread&) = delete;
  ~BellThread() { Stop(); }

  // Asks for the tone and returns at once. Rings that come while the device is still being
  // opened sound once it is open.
  void Ring();
  // Closes the device and ends the thread, waiting for it (and for an open in progress). A
  // later ring starts it again.
  void Stop();
  // Whether a device failed to open, so that rings stay silent.
  bool unavailable() const { return unavailable_.load(); }

 private:
  void Run();

  std::unique_ptr<ToneOutput> output_;
  const Clock::duration idle_before_close_;
  const ThreadStart start_thread_;
  std::atomic<bool> unavailable_{false};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool ring_pending_ = false;
  bool stopping_ = false;
  // Waits for the running thread's end; empty while none runs.
  std::function<void()> join_;
};

}  // namespace augensumme
