// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>

#include "platform/sdl/bell_thread.h"

namespace augensumme {
namespace {

using namespace std::chrono_literals;

// Long enough for any machine, however loaded; the tests never wait it out when they pass.
constexpr auto kPatience = 30s;

// A sound system whose opening takes as long as the test wants, and that counts its calls.
struct FakeSound {
  std::mutex mutex;
  std::condition_variable changed;
  bool opens = true;
  bool open_released = true;
  int opened = 0;
  int played = 0;
  int closed = 0;
  bool device_open = false;

  // Waits on the clock, never by counting tries, for `done` to hold.
  bool WaitFor(const std::function<bool()>& done) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, kPatience, done);
  }
  void ReleaseOpen() {
    const std::lock_guard lock(mutex);
    open_released = true;
    changed.notify_all();
  }
};

class FakeOutput final : public ToneOutput {
 public:
  explicit FakeOutput(FakeSound& sound) : sound_(sound) {}
  bool Open() override {
    std::unique_lock lock(sound_.mutex);
    ++sound_.opened;
    sound_.changed.notify_all();
    sound_.changed.wait(lock, [this] { return sound_.open_released; });
    sound_.device_open = sound_.opens;
    return sound_.opens;
  }
  void Play() override {
    const std::lock_guard lock(sound_.mutex);
    EXPECT_TRUE(sound_.device_open) << "a tone played on no device";
    ++sound_.played;
    sound_.changed.notify_all();
  }
  bool Sounding() override { return false; }
  void Close() override {
    const std::lock_guard lock(sound_.mutex);
    ++sound_.closed;
    sound_.device_open = false;
    sound_.changed.notify_all();
  }

 private:
  FakeSound& sound_;
};

// Rings on another thread, so that a ring that waited for the sound system shows as a ring
// not done in time instead of a test that hangs.
bool RingReturns(BellThread& bell) {
  auto ring = std::async(std::launch::async, [&bell] { bell.Ring(); });
  return ring.wait_for(kPatience) == std::future_status::ready;
}

TEST(BellThread, RingsReturnWhileTheDeviceIsStillOpeningAndSoundOnceItIs) {
  FakeSound sound;
  sound.open_released = false;
  BellThread bell(std::make_unique<FakeOutput>(sound), 1h);
  ASSERT_TRUE(RingReturns(bell));
  ASSERT_TRUE(sound.WaitFor([&] { return sound.opened == 1; }));
  // A second ring while the first is still opening the device does not wait either.
  ASSERT_TRUE(RingReturns(bell));
  {
    const std::lock_guard lock(sound.mutex);
    EXPECT_EQ(sound.played, 0);
  }
  sound.ReleaseOpen();
  ASSERT_TRUE(sound.WaitFor([&] { return sound.played >= 1; }));
  ASSERT_TRUE(RingReturns(bell));
  ASSERT_TRUE(sound.WaitFor([&] { return sound.played >= 2; }));
  bell.Stop();
  EXPECT_EQ(sound.opened, 1);
  EXPECT_EQ(sound.closed, 1) << "the device is closed at the end";
  EXPECT_FALSE(sound.device_open);
}

TEST(BellThread, WithoutADeviceTheBellStaysSilentForTheRestOfTheRun) {
  FakeSound sound;
  sound.opens = false;
  BellThread bell(std::make_unique<FakeOutput>(sound), 1h);
  ASSERT_TRUE(RingReturns(bell));
  ASSERT_TRUE(sound.WaitFor([&] { return sound.closed == 1; })) << "the sound system let go";
  EXPECT_TRUE(bell.unavailable());
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(RingReturns(bell));
  bell.Stop();
  EXPECT_EQ(sound.opened, 1) << "no second try at a device";
  EXPECT_EQ(sound.played, 0);
}

TEST(BellThread, AQuietSpellClosesTheDeviceAndTheNextRingOpensItAgain) {
  FakeSound sound;
  BellThread bell(std::make_unique<FakeOutput>(sound), 20ms);
  ASSERT_TRUE(RingReturns(bell));
  ASSERT_TRUE(sound.WaitFor([&] { return sound.closed == 1; }));
  EXPECT_EQ(sound.played, 1);
  ASSERT_TRUE(RingReturns(bell));
  ASSERT_TRUE(sound.WaitFor([&] { return sound.played == 2; }));
  EXPECT_EQ(sound.opened, 2);
  bell.Stop();
  EXPECT_FALSE(sound.device_open);
  EXPECT_EQ(sound.opened, sound.closed);
}

TEST(BellThread, StopWaitsForAnOpenInProgressAndClosesWhatItOpened) {
  for (const bool opens : {true, false}) {
    FakeSound sound;
    sound.opens = opens;
    sound.open_released = false;
    BellThread bell(std::make_unique<FakeOutput>(sound), 1h);
    ASSERT_TRUE(RingReturns(bell));
    ASSERT_TRUE(sound.WaitFor([&] { return sound.opened == 1; }));
    auto stop = std::async(std::launch::async, [&bell] { bell.Stop(); });
    EXPECT_EQ(stop.wait_for(50ms), std::future_status::timeout) << "stopped while opening";
    sound.ReleaseOpen();
    ASSERT_EQ(stop.wait_for(kPatience), std::future_status::ready);
    EXPECT_EQ(sound.closed, 1) << opens;
    EXPECT_FALSE(sound.device_open);
    // A ring after the end starts the thread again, unless there is no device.
    ASSERT_TRUE(RingReturns(bell));
    if (opens) {
      ASSERT_TRUE(sound.WaitFor([&] { return sound.played == 2; }));
    }
    bell.Stop();
    EXPECT_EQ(sound.opened, opens ? 2 : 1);
    EXPECT_EQ(sound.closed, opens ? 2 : 1);
  }
}

}  // namespace
}  // namespace augensumme
