// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "platform/sdl/video_driver_choice.h"

namespace augensumme {
namespace {

// Checks which SDL video drivers count as showing no picture, given the driver in use and the
// user's request, where null means that none was made. The answer depends on both only for
// offscreen and dummy; the drivers with a window never count, and unknown ones do.
TEST(SdlVideoDriverChoice, AnInvisiblePictureCountsOnlyWhenTheUserAskedForIt) {
  struct Case {
    const char* driver;
    const char* requested;
    bool shows_no_picture;
  };
  // A request matches whole names in a comma list, at any place and in any case: "x11,dummy" asks
  // for dummy, "dumm" and "dummyx" do not.
  const Case cases[] = {
      {"x11", nullptr, false},
      {"wayland", nullptr, false},
      {"KMSDRM", nullptr, false},
      {"offscreen", nullptr, true},
      {"dummy", nullptr, true},
      {"offscreen", "x11", true},
      {"offscreen", "", true},
      {"offscreen", "offscreen", false},
      {"offscreen", "OffScreen", false},
      {"dummy", "x11,dummy", false},
      {"dummy", "dummy,x11", false},
      {"dummy", "dumm", true},
      {"dummy", "dummyx", true},
      // A driver with no window is no picture, named or not; nor is one nobody knows.
      {"evdev", nullptr, true},
      {"evdev", "evdev", true},
      {"nonesuch", "nonesuch", true},
      {"kmsdrm", "kmsdrm", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShowsNoPicture(c.driver, c.requested), c.shows_no_picture)
        << c.driver << " with SDL_VIDEODRIVER=" << (c.requested ? c.requested : "(unset)");
  }
}

}  // namespace
}  // namespace augensumme
