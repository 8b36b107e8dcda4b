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

// The thickness of a window's frame (its title bar and borders), in screen pixels.
struct WindowFrame {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  friend bool operator==(const WindowFrame&, const WindowFrame&) = default;
};

struct WindowSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// The size of a new window whose frame is `frame`, so that window and frame fit the usable
// display area: the picture at the largest whole-number scale that fits; where not even scale 1
// fits, the largest 4:3 size that does (the picture area-averaged), never below the smallest
// window.
WindowSize FittingWindowSize(int usable_width, int usable_height, const WindowFrame& frame);

// The picture in a window of this size: at the largest whole-number scale that fits, centred;
// in a window too small for scale 1, scaled down to fit with its aspect kept, centred.
PictureRect PlacePicture(int window_width, int window_height);

// The picture on a whole screen: as large as fits at 4:3, centred.
PictureRect PlaceFullscreenPicture(int screen_width, int screen_height);

// The smallest window the picture is shown in: half its size.
inline constexpr int kMinimumWindowWidth = 320;
inline constexpr int kMinimumWindowHeight = 240;

}  // namespace augensumme
