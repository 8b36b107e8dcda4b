// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/posix/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/posix/redirection.h"
#include "platform/posix/whole_file.h"

namespace augensumme {
namespace {

bool IsStream(mode_t mode) {
  return S_ISCHR(mode) || S_ISFIFO(mode);
}

bool Fail(std::string& error, const std::string& shown, const std::string& reason) {
  error = shown + ": " + reason;
  return false;
}

bool WriteToStream(int fd, std::string_view bytes, const std::string& shown, std::string& error) {
  if (!WriteAll(fd, bytes)) return Fail(error, shown, std::strerror(errno));
  return true;
}

// The descriptor a name such as /dev/stdout stands for: written as it is, since the name is a
// link to whatever it is (a pipe, a terminal, or a file that must not be replaced by one).
std::optional<int> NamedDescriptor(std::string_view path) {
  if (path == "/dev/stdout") return STDOUT_FILENO;
  if (path == "/dev/stderr") return STDERR_FILENO;
  for (const std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
    if (!path.starts_with(folder)) continue;
    const std::string_view digits = path.substr(folder.size());
    int fd = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), fd);
    if (ec == std::errc{} && end == digits.data() + digits.size() && !digits.empty()) return fd;
  }
  return std::nullopt;
}

}  // namespace

bool WriteOutput(const std::string& path, std::string_view bytes, std::string& error) {
  if (path == "-") return WriteToStream(STDOUT_FILENO, bytes, "standard output", error);
  if (const auto fd = NamedDescriptor(path)) return WriteToStream(*fd, bytes, path, error);
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    // A missing file, or a link to none, is made; any other reason is the output's failure.
    if (errno != ENOENT) return Fail(error, path, std::strerror(errno));
    return WriteFileAtomically(path, bytes, ExistingFile::kReplace, error);
  }
  if (S_ISREG(info.st_mode)) return WriteFileAtomically(path, bytes, ExistingFile::kReplace, error);
  if (S_ISDIR(info.st_mode)) return Fail(error, path, std::strerror(EISDIR));
  if (!IsStream(info.st_mode)) {
    return Fail(error, path, "not a regular file, a character device or a FIFO");
  }
  // No O_CREAT and no O_TRUNC: what is opened is what was looked at, or nothing is written.
  const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Fail(error, path, std::strerror(errno));
  struct stat opened {};
  bool ok = fstat(fd, &opened) == 0 && IsStream(opened.st_mode);
  if (!ok) {
    Fail(error, path, "changed while it was opened");
  } else {
    ok = WriteToStream(fd, bytes, path, error);
  }
  if (close(fd) != 0 && ok) ok = Fail(error, path, std::strerror(errno));
  return ok;
}

}  // namespace augensumme
