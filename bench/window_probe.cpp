// SPDX-License-Identifier: GPL-2.0-or-later
// Times a program's start to a picture on the screen: starts PROGRAM, then reads the pixels
// of its window named NAME from the X server until every listed pixel has its colour, and
// prints the milliseconds from just before the start. The X server holds what the screen
// shows, so this is the picture as the user sees it, not a moment the program reports.
//
//   window-probe NAME X,Y,RRGGBB [X,Y,RRGGBB ...] -- PROGRAM [ARGUMENTS]
//
// The program's standard input and output are /dev/null; it gets SIGTERM once the picture
// is there. Exit status 1 after 20 s without it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

struct Probe {
  int x = 0;
  int y = 0;
  unsigned long rgb = 0;
};

long long NowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

// The window is still being made or already gone: its errors are expected.
int IgnoreErrors(Display*, XErrorEvent*) {
  return 0;
}

bool HasName(Display* display, Window window, const std::string& name) {
  char* found = nullptr;
  if (XFetchName(display, window, &found) == 0 || found == nullptr) return false;
  // Letter case aside, as xdotool's search, so builds that name their window differently compare.
  const bool same = strcasecmp(name.c_str(), found) == 0;
  XFree(found);
  return same;
}

Window FindWindow(Display* display, Window under, const std::string& name) {
  if (HasName(display, under, name)) return under;
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, under, &root, &parent, &children, &count) == 0) return 0;
  Window result = 0;
  for (unsigned int i = 0; i < count && result == 0; ++i) {
    result = FindWindow(display, children[i], name);
  }
  if (children != nullptr) XFree(children);
  return result;
}

bool Shows(Display* display, Window window, const std::vector<Probe>& probes) {
  for (const Probe& probe : probes) {
    XImage* image = XGetImage(display, window, probe.x, probe.y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    if (pixel != probe.rgb) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int separator = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) {
      separator = i;
      break;
    }
  }
  if (argc < 5 || separator < 3 || separator + 1 >= argc) {
    std::fputs("usage: window-probe NAME X,Y,RRGGBB [...] -- PROGRAM [ARGUMENTS]\n", stderr);
    return 2;
  }
  const std::string name = argv[1];
  std::vector<Probe> probes;
  for (int i = 2; i < separator; ++i) {
    Probe probe;
    if (std::sscanf(argv[i], "%d,%d,%lx", &probe.x, &probe.y, &probe.rgb) != 3) return 2;
    probes.push_back(probe);
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 2;
  XSetErrorHandler(IgnoreErrors);

  const long long start = NowNs();
  const pid_t child = fork();
  if (child == 0) {
    // A terminal-less start from a desktop: standard input and output on /dev/null, which
    // the program does not count as redirected.
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    execvp(argv[separator + 1], argv + separator + 1);
    _exit(127);
  }
  int status = 1;
  Window window = 0;
  const timespec poll{0, 100'000};
  while (NowNs() - start < 20'000'000'000LL) {
    if (window == 0) window = FindWindow(display, DefaultRootWindow(display), name);
    if (window != 0 && Shows(display, window, probes)) {
      std::printf("%.3f\n", static_cast<double>(NowNs() - start) / 1e6);
      status = 0;
      break;
    }
    nanosleep(&poll, nullptr);
  }
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  XCloseDisplay(display);
  return status;
}
