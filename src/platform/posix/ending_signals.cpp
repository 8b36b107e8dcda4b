// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/posix/ending_signals.h"

#include <signal.h>
#include <unistd.h>

#include "platform/posix/terminal.h"

namespace augensumme {
namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
// Shells report a process ended by signal N as 128 + N.
constexpr int kSignalStatusBase = 128;

// Only async-signal-safe calls: the program may be anywhere, inside a library included.
void EndBySignal(int signal_number) {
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

}  // namespace augensumme
