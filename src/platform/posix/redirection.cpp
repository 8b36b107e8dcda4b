// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/posix/redirection.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace augensumme {

// Thin wrappers over POSIX descriptor calls that keep no state between calls; reading and writing
// start over when a signal interrupts them, while waiting gives up at once.
bool IsRedirected(int fd) {
  struct stat info {};
  if (fstat(fd, &info) != 0) return false;
  return S_ISREG(info.st_mode) || S_ISFIFO(info.st_mode);
}

bool WaitReadable(int fd, int timeout_ms) {
  pollfd entry{fd, POLLIN, 0};
  const int ready = poll(&entry, 1, timeout_ms);
  if (ready < 0 && errno == EINTR) return false;
  // An error or a hang-up counts as ready: the read that follows reports it as the end.
  return ready != 0;
}

std::optional<std::uint8_t> ReadByte(int fd) {
  unsigned char byte = 0;
  for (;;) {
    const ssize_t got = read(fd, &byte, 1);
    if (got == 1) return byte;
    if (got < 0 && errno == EINTR) continue;
    return std::nullopt;
  }
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take only part of the bytes. Dropping that part makes the next turn go on behind
    // it: of 10 bytes with 4 written, 6 remain.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace augensumme
