// SPDX-License-Identifier: GPL-2.0-or-later
// The POSIX helpers under the window host, which the core builds on every machine: the local
// clock and redirected standard streams.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/posix/local_clock.h"
#include "platform/posix/redirection.h"

namespace augensumme {
namespace {

using std::chrono::milliseconds;

// Each test sets the time zone it needs; the process's own is put back after it.
class PosixLocalClock : public ::testing::Test {
 protected:
  // setenv may overwrite the text getenv points to, so the zone is copied into a string. With TZ
  // unset the optional stays empty, which TearDown tells apart from a TZ set to empty text.
  void SetUp() override {
    if (const char* zone = std::getenv("TZ")) saved_zone_ = zone;
  }
  void TearDown() override {
    if (saved_zone_) {
      setenv("TZ", saved_zone_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    // The C library keeps the zone it last read, so a changed TZ needs tzset before it surely
    // counts.
    tzset();
  }
  static void UseZone(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
  }

 private:
  std::optional<std::string> saved_zone_;
};

TEST_F(PosixLocalClock, HundredthsAreWholeHundredthsOfTheSecond) {
  UseZone("UTC");
  // 1970-01-02 10:15:30 UTC
  const time_t when = 86400 + 10 * 3600 + 15 * 60 + 30;
  // The fraction is cut, not rounded: 499,999,999 ns is 49 whole hundredths of 10,000,000 ns, and
  // rounding would give 50.
  const ClockReading r = ToLocalReading(timespec{when, 499'999'999});
  EXPECT_EQ(r.hours, 10);
  EXPECT_EQ(r.minutes, 15);
  EXPECT_EQ(r.seconds, 30);
  EXPECT_EQ(r.hundredths, 49);
  EXPECT_EQ(ToLocalReading(timespec{when, 990'000'000}).hundredths, 99);
}

TEST_F(PosixLocalClock, ReadsLocalTimeNotUniversalTime) {
  UseZone("UTC-2");  // two hours east of UTC
  // 23:30 UTC plus two hours passes midnight, so the hours wrap from 25 to 1.
  const ClockReading r = ToLocalReading(timespec{23 * 3600 + 30 * 60, 0});
  EXPECT_EQ(r.hours, 1);
  EXPECT_EQ(r.minutes, 30);
}

TEST_F(PosixLocalClock, FractionOfTheSecondIsTheRealClocks) {
  // The timespec alone can give 499 ms, since a reading in hundredths moves in steps of 10 ms.
  const LocalClockSample sample{ClockReading{}, timespec{5, 499'000'000}};
  EXPECT_EQ(sample.local_time().into_second, milliseconds(499));
}

class PosixRedirection : public ::testing::Test {
 protected:
  void TearDown() override {
    for (int fd : fds_) close(fd);
  }
  // Hands the descriptor back so that an open can be wrapped in it. A descriptor the test closes
  // itself must stay out of the list, or TearDown would close its number a second time.
  int Keep(int fd) {
    fds_.push_back(fd);
    return fd;
  }
  std::vector<int> fds_;
};

TEST_F(PosixRedirection, FilesAndPipesAreRedirectionOtherStreamsAreNot) {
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

TEST_F(PosixRedirection, BytesPassUnchangedAndTheEndGivesNothing) {
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  Keep(pipe_fds[0]);
  // The length is given because the text holds a NUL, at which a plain C string would end after
  // four bytes.
  const std::string bytes("a\r\n\x81\0\xFF", 6);
  WriteAll(pipe_fds[1], bytes);
  // The reader meets the end of the pipe only once the last write end is closed; left open, the
  // read loop below would wait forever.
  close(pipe_fds[1]);
  EXPECT_TRUE(WaitReadable(pipe_fds[0], 0));
  std::string read_back;
  while (auto byte = ReadByte(pipe_fds[0])) read_back.push_back(static_cast<char>(*byte));
  EXPECT_EQ(read_back, bytes);
  EXPECT_FALSE(ReadByte(pipe_fds[0]));
}

TEST_F(PosixRedirection, AnEmptyOpenPipeIsNotReadable) {
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  Keep(pipe_fds[0]);
  // The write end stays open, for a pipe without writers is at its end, not merely empty.
  Keep(pipe_fds[1]);
  EXPECT_FALSE(WaitReadable(pipe_fds[0], 0));
}

TEST_F(PosixRedirection, AWriteThatFailsIsReportedWithItsReason) {
  // As a parent that ignores SIGPIPE passes it on: the write fails instead of ending us.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction before {};
  // Signal dispositions belong to the whole process, so the old one is kept and put back for the
  // tests that follow.
  sigaction(SIGPIPE, &ignore, &before);
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  close(pipe_fds[0]);
  Keep(pipe_fds[1]);
  errno = 0;
  EXPECT_FALSE(WriteAll(pipe_fds[1], "Nochmals?"));
  EXPECT_EQ(errno, EPIPE);
  // Empty text succeeds even on this broken pipe, as there is no byte to send.
  EXPECT_TRUE(WriteAll(pipe_fds[1], ""));
  sigaction(SIGPIPE, &before, nullptr);

  // Linux answers each write to this device with ENOSPC, as a full disk would.
  const int full = Keep(open("/dev/full", O_WRONLY));
  ASSERT_GE(full, 0);
  EXPECT_FALSE(WriteAll(full, "x"));
  EXPECT_EQ(errno, ENOSPC);
}

}  // namespace
}  // namespace augensumme
