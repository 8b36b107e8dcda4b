// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/posix/ending_signals.h"

#include <pthread.h>
#include <time.h>
#include <unistd.h>

#include <atomic>

#include "platform/posix/terminal.h"

namespace augensumme {
namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
// Held off besides: the other signals that end a process by default while it writes a file.
constexpr int kAlsoHeldOff[] = {SIGQUIT, SIGXFSZ};
// Shells report a process ended by signal N as 128 + N.
constexpr int kSignalStatusBase = 128;
constexpr long kHoldLimitNs = 2'000'000'000L;
constexpr long kHoldPollNs = 1'000'000L;

std::atomic<int> files_being_placed{0};
static_assert(std::atomic<int>::is_always_lock_free, "read from a signal handler");

long ElapsedNs(const timespec& since) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (now.tv_sec - since.tv_sec) * 1'000'000'000L + (now.tv_nsec - since.tv_nsec);
}

// Only async-signal-safe calls: the program may be anywhere, inside a library included.
void EndBySignal(int signal_number) {
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  const timespec poll{0, kHoldPollNs};
  while (files_being_placed.load() > 0 && ElapsedNs(start) < kHoldLimitNs) {
    nanosleep(&poll, nullptr);
  }
  RestoreTerminalMode();
  _exit(kSignalStatusBase + signal_number);
}

}  // namespace

void EndOnSignals() {
  struct sigaction action {};
  action.sa_handler = EndBySignal;
  sigemptyset(&action.sa_mask);
  // Each ending signal waits while another one is being handled.
  for (const int signal_number : kEndingSignals) sigaddset(&action.sa_mask, signal_number);
  for (const int signal_number : kEndingSignals) {
    struct sigaction previous {};
    sigaction(signal_number, nullptr, &previous);
    // A signal ignored by whoever started us (nohup, a background job) stays ignored.
    if (previous.sa_handler == SIG_IGN) continue;
    sigaction(signal_number, &action, nullptr);
  }
}

EndingHeldOff::EndingHeldOff() {
  sigset_t held;
  sigemptyset(&held);
  for (const int signal_number : kEndingSignals) sigaddset(&held, signal_number);
  for (const int signal_number : kAlsoHeldOff) sigaddset(&held, signal_number);
  pthread_sigmask(SIG_BLOCK, &held, &previous_);
  files_being_placed.fetch_add(1);
}

EndingHeldOff::~EndingHeldOff() {
  files_being_placed.fetch_sub(1);
  // A signal that came meanwhile is delivered here, once the file is in place or gone.
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace augensumme
