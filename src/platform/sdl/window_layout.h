// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

namespace augensumme {

// Where the picture lies in a window, in window pixels.
struct PictureRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

// The whole-number scale of a new window: the largest at which the picture fits the usable
// display area, at least 1.
int InitialWindowScale(int usable_width, int usable_height);

// The picture in a window of this size: at the largest whole-number scale that fits, centred;
// in a window too small for scale 1, scaled down to fit with its aspect kept, centred.
PictureRect PlacePicture(int window_width, int window_height);

// The picture on a whole screen: as large as fits at 4:3, centred.
PictureRect PlaceFullscreenPicture(int screen_width, int screen_height);

// The smallest window the picture is shown in: half its size.
inline constexpr int kMinimumWindowWidth = 320;
inline constexpr int kMinimumWindowHeight = 240;

}  // namespace augensumme
