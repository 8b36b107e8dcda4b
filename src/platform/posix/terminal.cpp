#include "platform/posix/terminal.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "platform/cp437.h"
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

}  // namespace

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
  // Unbuffered and silent; Ctrl+C is a key like any other here, so the settings are always
  // given back.
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG | IEXTEN));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // TCSAFLUSH drops what was typed before the prompt.
  if (tcsetattr(fd, TCSAFLUSH, &raw) != 0) return;
  if (ReadByte(fd)) DrainKeySequence(fd);
  tcsetattr(fd, TCSANOW, &saved);
}

void WriteStandardError(std::string_view cp437) {
  WriteAll(STDERR_FILENO, Cp437ToUtf8(cp437));
}

}  // namespace augensumme
