// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/posix/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/posix/ending_signals.h"
#include "platform/posix/redirection.h"

namespace augensumme {
namespace {

// Tries enough names that a crowd of runs writing beside each other always finds a free one.
constexpr int kTemporaryNameTries = 1000;

std::string Reason(const std::string& path, int error_number) {
  return path + ": " + std::strerror(error_number);
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// A hidden name beside `path`: ".NAME.tmp-PID-N", so that a glob for the outputs never sees it.
std::string TemporaryName(const std::string& path, unsigned n) {
  const std::size_t slash = path.rfind('/');
  const std::size_t name_at = slash == std::string::npos ? 0 : slash + 1;
  return path.substr(0, name_at) + "." + path.substr(name_at) + ".tmp-" + std::to_string(getpid()) +
         "-" + std::to_string(n);
}

// Gives `from` the name `to` without ever replacing what is there.
bool PlaceWithoutReplacing(const std::string& from, const std::string& to) {
  if (link(from.c_str(), to.c_str()) == 0) {
    unlink(from.c_str());
    return true;
  }
  if (errno == EEXIST) return false;
  // A file system without hard links: look, then rename (a small window, but never a
  // link followed).
  struct stat info {};
  if (lstat(to.c_str(), &info) == 0) {
    errno = EEXIST;
    return false;
  }
  return rename(from.c_str(), to.c_str()) == 0;
}

bool CloseAfterWrite(int fd, bool ok, int& failure) {
  if (!ok) failure = errno;
  if (close(fd) != 0 && ok) {
    failure = errno;
    return false;
  }
  return ok;
}

// Gives the unnamed file `fd` the name `path`; never replaces what is there (EEXIST).
bool LinkUnnamed(int fd, const std::string& path) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
  if (errno != ENOENT) return false;
  // No /proc: the descriptor itself, which needs a privilege most processes lack.
  return linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0;
}

enum class Outcome { kDone, kFailed, kUnsupported };

// The way through an unnamed file: kUnsupported where the file system or the kernel has none,
// or where it cannot be given a name, before `path` was touched.
Outcome WriteThroughUnnamedFile(const std::string& path, std::string_view bytes,
                                ExistingFile existing, int& failure) {
  const int fd = open(FolderOf(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) {
    failure = errno;
    const bool unsupported =
        errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL || errno == ENOSYS;
    return unsupported ? Outcome::kUnsupported : Outcome::kFailed;
  }
  if (!WriteAll(fd, bytes)) {
    failure = errno;
    close(fd);
    return Outcome::kFailed;
  }
  if (LinkUnnamed(fd, path)) {
    return CloseAfterWrite(fd, true, failure) ? Outcome::kDone : Outcome::kFailed;
  }
  failure = errno;
  if (errno != EEXIST) {
    close(fd);
    const bool unnamable = errno == ENOENT || errno == EPERM || errno == EOPNOTSUPP;
    return unnamable ? Outcome::kUnsupported : Outcome::kFailed;
  }
  if (existing == ExistingFile::kRefuse) {
    close(fd);
    return Outcome::kFailed;
  }
  // Replacing takes a name first: it lives only between these two calls, with the ending
  // signals held off.
  Outcome outcome = Outcome::kFailed;
  {
    static unsigned counter = 0;
    const EndingHeldOff held;
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
      const std::string temporary = TemporaryName(path, counter++);
      if (!LinkUnnamed(fd, temporary)) {
        failure = errno;
        if (errno == EEXIST) continue;
        break;
      }
      if (rename(temporary.c_str(), path.c_str()) == 0) {
        outcome = Outcome::kDone;
      } else {
        failure = errno;
        unlink(temporary.c_str());
      }
      break;
    }
  }
  if (!CloseAfterWrite(fd, outcome == Outcome::kDone, failure)) return Outcome::kFailed;
  return outcome;
}

// The way through a hidden temporary file, for file systems without unnamed files. The ending
// signals are held off while the temporary file has a name.
bool WriteThroughTemporaryFile(const std::string& path, std::string_view bytes,
                               ExistingFile existing, int& failure) {
  static unsigned counter = 0;
  const EndingHeldOff held;
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < kTemporaryNameTries && fd < 0; ++attempt) {
    temporary = TemporaryName(path, counter++);
    // O_EXCL never opens an existing name, a symbolic link included.
    fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST && errno != EINTR) break;
  }
  if (fd < 0) {
    failure = errno;
    return false;
  }
  bool ok = CloseAfterWrite(fd, WriteAll(fd, bytes), failure);
  if (ok) {
    ok = existing == ExistingFile::kReplace ? rename(temporary.c_str(), path.c_str()) == 0
                                            : PlaceWithoutReplacing(temporary, path);
    if (!ok) failure = errno;
  }
  if (!ok) unlink(temporary.c_str());
  return ok;
}

}  // namespace

bool RenameWithoutReplacing(const std::string& from, const std::string& to, std::string& error) {
  if (PlaceWithoutReplacing(from, to)) return true;
  error = Reason(to, errno);
  return false;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, ExistingFile existing,
                         std::string& error) {
  if (path.empty() || path.back() == '/') {
    error = Reason(path, EISDIR);
    errno = EISDIR;
    return false;
  }
  int failure = 0;
  const Outcome outcome = WriteThroughUnnamedFile(path, bytes, existing, failure);
  if (outcome == Outcome::kDone) return true;
  if (outcome == Outcome::kUnsupported &&
      WriteThroughTemporaryFile(path, bytes, existing, failure)) {
    return true;
  }
  error = Reason(path, failure);
  errno = failure;
  return false;
}

}  // namespace augensumme
