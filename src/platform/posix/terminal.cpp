// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/posix/terminal.h"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include "host/cp437.h"
#include "platform/posix/redirection.h"

namespace augensumme {
namespace {

// A key such as F1 sends several bytes; they come together, so a short quiet gap ends it.
constexpr int kKeySequenceGapMs = 30;

void DrainKeySequence(int fd) {
  while (WaitReadable(fd, kKeySequenceGapMs)) {
    if (!ReadByte(fd)) return;
  }
}

// The terminal's mode while the key prompt has changed it, for a signal's handler to give
// back: a process-wide fact, as the terminal is.
termios saved_mode{};
volatile sig_atomic_t mode_changed = 0;

}  // namespace

void RestoreTerminalMode() {
  if (mode_changed == 0) return;
  tcsetattr(STDIN_FILENO, TCSANOW, &saved_mode);
  mode_changed = 0;
}

void WriteTerminalText(std::string_view cp437) {
  const int fd = isatty(STDOUT_FILENO) ? STDOUT_FILENO : STDERR_FILENO;
  WriteAll(fd, Cp437ToUtf8(cp437));
}

void WaitForTerminalKey() {
  const int fd = STDIN_FILENO;
  if (!isatty(fd)) return;
  termios saved{};
  if (tcgetattr(fd, &saved) != 0) return;
  termios raw = saved;
  // Unbuffered and silent. Ctrl+C stays the terminal's interrupt: it ends the program, and the
  // signal's handler gives the mode back. Ctrl+\ and Ctrl+Z are keys here, as they would
  // otherwise leave the terminal in this mode (a core dump, a stopped job).
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | IEXTEN));
  raw.c_cc[VQUIT] = _POSIX_VDISABLE;
  raw.c_cc[VSUSP] = _POSIX_VDISABLE;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  saved_mode = saved;
  mode_changed = 1;
  // TCSAFLUSH drops what was typed before the prompt.
  if (tcsetattr(fd, TCSAFLUSH, &raw) == 0 && ReadByte(fd)) DrainKeySequence(fd);
  RestoreTerminalMode();
}

void WriteStandardError(std::string_view cp437) {
  WriteAll(STDERR_FILENO, Cp437ToUtf8(cp437));
}

}  // namespace augensumme
