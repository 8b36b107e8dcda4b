// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/throw_log_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>

#include "app/command_line.h"
#include "app/throws_csv.h"
#include "platform/posix/redirection.h"

namespace augensumme {
namespace {

// How long a write waits for a FIFO's or a device's reader that has stopped reading, before
// the throws go on without the file: the game is never held up for longer.
constexpr int kStalledWriteMs = 1000;

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `info` is where standard output goes while it is redirected: the console writes the
// title's and the end prompt's text there.
bool IsRedirectedStandardOutput(const struct stat& info) {
  struct stat out {};
  return IsRedirected(STDOUT_FILENO) && fstat(STDOUT_FILENO, &out) == 0 && SameFile(info, out);
}

const char* const kLink =
    "it is a symbolic link, and the throws are not written through one (name the file itself, "
    "or - for standard output)";
const char* const kSharesStandardOutput =
    "standard output is redirected there, and the title's text would go into the CSV; name "
    "another file";

// Up to `size` bytes from `offset`; nothing on a read error.
std::optional<std::string> ReadAt(int fd, off_t offset, std::size_t size) {
  std::string bytes(size, '\0');
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = pread(fd, bytes.data() + got, size - got, offset + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

// One write(2), with SIGPIPE held back: a FIFO whose reader has gone is an error (EPIPE), not
// the end of the game.
ssize_t WriteOnce(int fd, std::string_view bytes) {
  sigset_t pipe_signal;
  sigset_t before;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &before);
  const ssize_t written = write(fd, bytes.data(), bytes.size());
  const int error = errno;
  if (written < 0 && error == EPIPE) {
    const timespec now{0, 0};
    while (sigtimedwait(&pipe_signal, nullptr, &now) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  errno = error;
  return written;
}

// Writes every byte; a descriptor opened without blocking (a FIFO, a device) is waited for
// kStalledWriteMs at most each time it takes nothing. False on an error, errno saying which.
bool WriteAllWaiting(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = WriteOnce(fd, bytes);
    if (written >= 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
    pollfd entry{fd, POLLOUT, 0};
    const int ready = poll(&entry, 1, kStalledWriteMs);
    if (ready == 0) {
      errno = EAGAIN;
      return false;
    }
    if (ready < 0 && errno != EINTR) return false;
  }
  return true;
}

}  // namespace

ThrowLogFile::ThrowLogFile(std::string path, bool console_in_window)
    : path_(std::move(path)), console_in_window_(console_in_window) {
  Open();
}

ThrowLogFile::~ThrowLogFile() {
  Close();
}

void ThrowLogFile::Open() {
  if (path_ == "-") {
    if (!console_in_window_ && IsRedirected(STDOUT_FILENO)) {
      Refuse("standard output is redirected, and the title's text goes there too; name a file");
      return;
    }
    fd_ = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    if (fd_ < 0) {
      Fail(std::strerror(errno));
      return;
    }
    WriteWhole(ThrowsCsvHeader());
    return;
  }
  struct stat seen {};
  // What the name stands for, a link followed: the same file as standard output is refused
  // whatever the name it is given by (/dev/stdout, a hard link).
  if (!console_in_window_ && stat(path_.c_str(), &seen) == 0 && IsRedirectedStandardOutput(seen)) {
    Refuse(kSharesStandardOutput);
    return;
  }
  struct stat at_name {};
  const bool exists = lstat(path_.c_str(), &at_name) == 0;
  if (exists && S_ISLNK(at_name.st_mode)) {
    Refuse(kLink);
    return;
  }
  const bool stream = exists && (S_ISFIFO(at_name.st_mode) || S_ISCHR(at_name.st_mode));
  if (exists && !stream && !S_ISREG(at_name.st_mode)) {
    Fail(S_ISDIR(at_name.st_mode) ? std::strerror(EISDIR)
                                  : "not a regular file, a character device or a FIFO");
    return;
  }
  // A FIFO or a device without waiting for its reader; a regular file read for its end, added
  // to, never emptied. O_NOFOLLOW: a link put at the name since it was looked at is refused too.
  const int flags = stream ? O_WRONLY | O_NONBLOCK : O_RDWR | O_APPEND | O_CREAT;
  constexpr mode_t kReadWriteForAll = 0666;  // less the umask
  fd_ = open(path_.c_str(), flags | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, kReadWriteForAll);
  if (fd_ < 0) {
    const int error = errno;
    if (error == ELOOP && lstat(path_.c_str(), &at_name) == 0 && S_ISLNK(at_name.st_mode)) {
      Refuse(kLink);
    } else if (error == ENXIO && S_ISFIFO(at_name.st_mode)) {
      Fail("nobody reads this FIFO (start its reader first)");
    } else {
      Fail(std::strerror(error));
    }
    return;
  }
  struct stat info {};
  if (fstat(fd_, &info) != 0) {
    Fail(std::strerror(errno));
    return;
  }
  if (!console_in_window_ && IsRedirectedStandardOutput(info)) {
    Refuse(kSharesStandardOutput);
    return;
  }
  const bool still_stream = S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode);
  if (stream ? !still_stream : !S_ISREG(info.st_mode)) {
    Fail("it changed while it was opened");
    return;
  }
  if (stream) {
    WriteWhole(ThrowsCsvHeader());
    return;
  }
  regular_ = true;
  TakeRegularFile();
}

void ThrowLogFile::TakeRegularFile() {
  // One game per file: a second program's lines would go in between the first's.
  if (flock(fd_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    Refuse("another program is writing to it (another augensumme?); one game per file");
    return;
  }
  // Any other reason (a file system without locks) leaves the file written without a lock.
  struct stat info {};
  if (fstat(fd_, &info) != 0) {
    Fail(std::strerror(errno));
    return;
  }
  if (info.st_size == 0) {
    WriteWhole(ThrowsCsvHeader());
    return;
  }
  const auto size = static_cast<std::size_t>(info.st_size);
  const bool small = size <= kThrowsCsvProbeBytes;
  const auto head = ReadAt(fd_, 0, std::min(size, kThrowsCsvProbeBytes));
  const auto tail =
      small ? head
            : ReadAt(fd_, static_cast<off_t>(size - kThrowsCsvProbeBytes), kThrowsCsvProbeBytes);
  if (!head || !tail) {
    Fail(std::strerror(errno));
    return;
  }
  const ThrowsCsvEnd end = ReadThrowsCsvEnd(*head, *tail, small);
  if (!end.last_session) {
    Refuse(end.refusal);
    return;
  }
  last_session_ = *end.last_session;
}

void ThrowLogFile::Write(std::string_view line) {
  if (fd_ >= 0 && WriteWhole(line)) ++lines_written_;
}

bool ThrowLogFile::WriteWhole(std::string_view text) {
  if (fd_ < 0) return false;
  struct stat before {};
  const bool known_size = regular_ && fstat(fd_, &before) == 0;
  if (WriteAllWaiting(fd_, text)) return true;
  const int error = errno;
  std::string reason = error == EAGAIN ? "nobody reads it any more" : std::strerror(error);
  // A full disk may have taken part of the line: the file ends with the last whole one.
  if (known_size && ftruncate(fd_, before.st_size) == 0) {
    reason += "; the file ends with the last whole throw";
  } else if (regular_) {
    reason += "; its last line may be cut short";
  }
  reason += " (" + std::to_string(lines_written_) + " throws of this run written)";
  Fail(reason);
  return false;
}

void ThrowLogFile::Refuse(const std::string& reason) {
  refusal_ = "--throws " + ShownArgument(path_) + ": " + reason;
  Close();
}

void ThrowLogFile::Fail(const std::string& reason) {
  std::fprintf(stderr, "augensumme: the throws are not written to %s: %s\n",
               ShownArgument(path_).c_str(), reason.c_str());
  failed_ = true;
  Close();
}

void ThrowLogFile::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

}  // namespace augensumme
