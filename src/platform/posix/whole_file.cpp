// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/posix/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/posix/redirection.h"

namespace augensumme {
namespace {

// Tries enough names that a crowd of runs writing beside each other always finds a free one.
constexpr int kTemporaryNameTries = 1000;

std::string Reason(const std::string& path, int error_number) {
  return path + ": " + std::strerror(error_number);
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
    return false;
  }
  static unsigned counter = 0;
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < kTemporaryNameTries && fd < 0; ++attempt) {
    temporary = TemporaryName(path, counter++);
    // O_EXCL never opens an existing name, a symbolic link included.
    fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST && errno != EINTR) break;
  }
  if (fd < 0) {
    error = Reason(path, errno);
    return false;
  }
  bool ok = WriteAll(fd, bytes);
  int failure = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    failure = errno;
  }
  if (ok) {
    ok = existing == ExistingFile::kReplace ? rename(temporary.c_str(), path.c_str()) == 0
                                            : PlaceWithoutReplacing(temporary, path);
    failure = errno;
  }
  if (!ok) {
    unlink(temporary.c_str());
    error = Reason(path, failure);
  }
  return ok;
}

}  // namespace augensumme
