// SPDX-License-Identifier: GPL-2.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/posix/local_clock.h"
#include "platform/posix/redirection.h"
#include "platform/sdl/video_driver_choice.h"

namespace augensumme {
namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

TEST(SdlLocalClock, HundredthsAreWholeHundredthsOfTheSecond) {
  setenv("TZ", "UTC", 1);
  tzset();
  // 1970-01-02 10:15:30 UTC
  const time_t when = 86400 + 10 * 3600 + 15 * 60 + 30;
  const ClockReading r = ToLocalReading(timespec{when, 499'999'999});
  EXPECT_EQ(r.hours, 10);
  EXPECT_EQ(r.minutes, 15);
  EXPECT_EQ(r.seconds, 30);
  EXPECT_EQ(r.hundredths, 49);
  EXPECT_EQ(ToLocalReading(timespec{when, 990'000'000}).hundredths, 99);
}

TEST(SdlLocalClock, ReadsLocalTimeNotUniversalTime) {
  setenv("TZ", "UTC-2", 1);  // two hours east of UTC
  tzset();
  const ClockReading r = ToLocalReading(timespec{23 * 3600 + 30 * 60, 0});
  EXPECT_EQ(r.hours, 1);
  EXPECT_EQ(r.minutes, 30);
  setenv("TZ", "UTC", 1);
  tzset();
}

TEST(SdlLocalClock, FractionOfTheSecondIsTheRealClocks) {
  const LocalClockSample sample{ClockReading{}, timespec{5, 499'000'000}};
  EXPECT_EQ(sample.local_time().into_second, milliseconds(499));
}

class SdlRedirection : public ::testing::Test {
 protected:
  void TearDown() override {
    for (int fd : fds_) close(fd);
  }
  int Keep(int fd) {
    fds_.push_back(fd);
    return fd;
  }
  std::vector<int> fds_;
};

TEST_F(SdlRedirection, FilesAndPipesAreRedirectionOtherStreamsAreNot) {
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  Keep(pipe_fds[0]);
  Keep(pipe_fds[1]);
  EXPECT_TRUE(IsRedirected(pipe_fds[0]));
  EXPECT_TRUE(IsRedirected(pipe_fds[1]));

  FILE* file = tmpfile();
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(IsRedirected(fileno(file)));
  fclose(file);

  // A desktop launch: standard input on /dev/null, standard output on a socket.
  EXPECT_FALSE(IsRedirected(Keep(open("/dev/null", O_RDONLY))));
  int sockets[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
  Keep(sockets[0]);
  Keep(sockets[1]);
  EXPECT_FALSE(IsRedirected(sockets[0]));
  EXPECT_FALSE(IsRedirected(-1));
}

TEST_F(SdlRedirection, BytesPassUnchangedAndTheEndGivesNothing) {
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  Keep(pipe_fds[0]);
  const std::string bytes("a\r\n\x81\0\xFF", 6);
  WriteAll(pipe_fds[1], bytes);
  close(pipe_fds[1]);
  EXPECT_TRUE(WaitReadable(pipe_fds[0], 0));
  std::string read_back;
  while (auto byte = ReadByte(pipe_fds[0])) read_back.push_back(static_cast<char>(*byte));
  EXPECT_EQ(read_back, bytes);
  EXPECT_FALSE(ReadByte(pipe_fds[0]));
}

TEST_F(SdlRedirection, AnEmptyOpenPipeIsNotReadable) {
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  Keep(pipe_fds[0]);
  Keep(pipe_fds[1]);
  EXPECT_FALSE(WaitReadable(pipe_fds[0], 0));
}

TEST_F(SdlRedirection, AWriteThatFailsIsReportedWithItsReason) {
  // As a parent that ignores SIGPIPE passes it on: the write fails instead of ending us.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction before {};
  sigaction(SIGPIPE, &ignore, &before);
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  close(pipe_fds[0]);
  Keep(pipe_fds[1]);
  errno = 0;
  EXPECT_FALSE(WriteAll(pipe_fds[1], "Nochmals?"));
  EXPECT_EQ(errno, EPIPE);
  EXPECT_TRUE(WriteAll(pipe_fds[1], ""));
  sigaction(SIGPIPE, &before, nullptr);

  const int full = Keep(open("/dev/full", O_WRONLY));
  ASSERT_GE(full, 0);
  EXPECT_FALSE(WriteAll(full, "x"));
  EXPECT_EQ(errno, ENOSPC);
}

TEST(SdlVideoDriverChoice, AnInvisiblePictureCountsOnlyWhenTheUserAskedForIt) {
  struct Case {
    const char* driver;
    const char* requested;
    bool shows_no_picture;
  };
  const Case cases[] = {
      {"x11", nullptr, false},           {"wayland", nullptr, false},
      {"KMSDRM", nullptr, false},        {"offscreen", nullptr, true},
      {"dummy", nullptr, true},          {"offscreen", "x11", true},
      {"offscreen", "", true},           {"offscreen", "offscreen", false},
      {"offscreen", "OffScreen", false}, {"dummy", "x11,dummy", false},
      {"dummy", "dummy,x11", false},     {"dummy", "dumm", true},
      {"dummy", "dummyx", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShowsNoPicture(c.driver, c.requested), c.shows_no_picture)
        << c.driver << " with SDL_VIDEODRIVER=" << (c.requested ? c.requested : "(unset)");
  }
}

}  // namespace
}  // namespace augensumme
