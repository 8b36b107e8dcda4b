// SPDX-License-Identifier: GPL-2.0-or-later
// Preloaded into a program under test: sends the program a real signal at one step of writing
// a file, so that a test can end it at every step in turn. A step is a call of open, write,
// close, link, linkat, rename or unlink on a path that holds $SIGNAL_STEP_MARK, or on a
// descriptor such an open returned.
//   SIGNAL_STEP_AT=N        the step whose call is signalled (counted from 1)
//   SIGNAL_STEP_WHEN=after  the signal follows the call rather than coming before it
//   SIGNAL_STEP_SIGNAL=S    the signal's number (default SIGTERM)
//   SIGNAL_STEP_NO_TMPFILE=1  unnamed files are refused, as a file system without them does
//   SIGNAL_STEP_HOLD=1      the step never returns, as on a network folder that hangs
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kMostTracked = 64;
std::atomic<int> tracked[kMostTracked];
std::atomic<long> steps{0};

bool Marked(const char* path) {
  const char* mark = std::getenv("SIGNAL_STEP_MARK");
  return path != nullptr && mark != nullptr && mark[0] != '\0' && std::strstr(path, mark);
}

bool Tracked(int fd) {
  for (auto& t : tracked) {
    if (t.load() == fd + 1) return true;
  }
  return false;
}

void Track(int fd, bool on) {
  for (auto& t : tracked) {
    int expected = on ? 0 : fd + 1;
    if (t.compare_exchange_strong(expected, on ? fd + 1 : 0)) return;
  }
}

bool After() {
  const char* when = std::getenv("SIGNAL_STEP_WHEN");
  return when != nullptr && std::strcmp(when, "after") == 0;
}

// Counts a step; true when it is the one to signal.
bool IsTheStep() {
  const char* at = std::getenv("SIGNAL_STEP_AT");
  return at != nullptr && steps.fetch_add(1) + 1 == std::atol(at);
}

void Signal() {
  if (std::getenv("SIGNAL_STEP_HOLD") != nullptr) {
    for (;;) pause();
  }
  const char* number = std::getenv("SIGNAL_STEP_SIGNAL");
  const int saved = errno;
  kill(getpid(), number != nullptr ? std::atoi(number) : SIGTERM);
  errno = saved;
}

template <typename F>
F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// Runs `call` as a step when `is_step`, with the signal before or after it.
template <typename Call>
auto Step(bool is_step, Call call) {
  const bool signal = is_step && IsTheStep();
  if (signal && !After()) Signal();
  auto result = call();
  if (signal && After()) Signal();
  return result;
}

int OpenStep(const char* name, int dirfd, const char* path, int flags, mode_t mode) {
  const bool step = Marked(path);
  const int fd = Step(step, [&] {
    if (step && (flags & O_TMPFILE) == O_TMPFILE && std::getenv("SIGNAL_STEP_NO_TMPFILE")) {
      errno = EOPNOTSUPP;
      return -1;
    }
    if (dirfd == AT_FDCWD && std::strcmp(name, "open") == 0) {
      return Next<int (*)(const char*, int, mode_t)>("open")(path, flags, mode);
    }
    return Next<int (*)(int, const char*, int, mode_t)>("openat")(dirfd, path, flags, mode);
  });
  if (step && fd >= 0) Track(fd, true);
  return fd;
}

mode_t ModeOf(int flags, va_list arguments) {
  const bool creates = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
  return creates ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeOf(flags, arguments);
  va_end(arguments);
  return OpenStep("open", AT_FDCWD, path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeOf(flags, arguments);
  va_end(arguments);
  return OpenStep("open", AT_FDCWD, path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeOf(flags, arguments);
  va_end(arguments);
  return OpenStep("openat", dirfd, path, flags, mode);
}

ssize_t write(int fd, const void* bytes, size_t size) {
  return Step(Tracked(fd), [&] {
    return Next<ssize_t (*)(int, const void*, size_t)>("write")(fd, bytes, size);
  });
}

int close(int fd) {
  const bool step = Tracked(fd);
  if (step) Track(fd, false);
  return Step(step, [&] { return Next<int (*)(int)>("close")(fd); });
}

int link(const char* from, const char* to) {
  return Step(Marked(from) || Marked(to),
              [&] { return Next<int (*)(const char*, const char*)>("link")(from, to); });
}

int linkat(int from_dir, const char* from, int to_dir, const char* to, int flags) {
  return Step(Marked(from) || Marked(to), [&] {
    return Next<int (*)(int, const char*, int, const char*, int)>("linkat")(from_dir, from, to_dir,
                                                                            to, flags);
  });
}

int rename(const char* from, const char* to) {
  return Step(Marked(from) || Marked(to),
              [&] { return Next<int (*)(const char*, const char*)>("rename")(from, to); });
}

int unlink(const char* path) {
  return Step(Marked(path), [&] { return Next<int (*)(const char*)>("unlink")(path); });
}

}  // extern "C"
