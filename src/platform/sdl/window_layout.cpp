// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sdl/window_layout.h"

#include <algorithm>

#include "host/picture.h"

namespace augensumme {

// Works out window sizes and picture positions with integer arithmetic alone, keeping no state.
// Whole-number scales come first; PlacePicture falls back to PlaceFullscreenPicture's fractional
// fit when scale 1 has no room.
int InitialWindowScale(int usable_width, int usable_height) {
  return std::max(1, std::min(usable_width / kScreenWidth, usable_height / kScreenHeight));
}

WindowSize FittingWindowSize(int usable_width, int usable_height, const WindowFrame& frame) {
  const int room_width = usable_width - frame.left - frame.right;
  const int room_height = usable_height - frame.top - frame.bottom;
  const int scale = std::min(room_width / kScreenWidth, room_height / kScreenHeight);
  if (scale >= 1) return {kScreenWidth * scale, kScreenHeight * scale};
  // Room of 600 by 400 first gives 600 by 450, which is too tall, so the height decides: 533 by
  // 400.
  WindowSize size{room_width, room_width * kScreenHeight / kScreenWidth};
  if (size.height > room_height) size = {room_height * kScreenWidth / kScreenHeight, room_height};
  // Also catches a frame that leaves no room at all, or a negative one.
  return {std::max(size.width, kMinimumWindowWidth), std::max(size.height, kMinimumWindowHeight)};
}

PictureRect PlaceFullscreenPicture(int screen_width, int screen_height) {
  PictureRect rect;
  if (screen_width <= 0 || screen_height <= 0) return rect;
  // Compares the aspect ratios by cross-multiplying, which loses nothing to rounding. A 1920 by
  // 1080 screen is wider than 4:3, so the picture becomes 1440 by 1080 with x at 240.
  if (screen_width * kScreenHeight <= screen_height * kScreenWidth) {
    rect.width = screen_width;
    rect.height = screen_width * kScreenHeight / kScreenWidth;
  } else {
    rect.height = screen_height;
    rect.width = screen_height * kScreenWidth / kScreenHeight;
  }
  rect.x = (screen_width - rect.width) / 2;
  rect.y = (screen_height - rect.height) / 2;
  return rect;
}

PictureRect PlacePicture(int window_width, int window_height) {
  const int scale = std::min(window_width / kScreenWidth, window_height / kScreenHeight);
  if (scale < 1) return PlaceFullscreenPicture(window_width, window_height);
  PictureRect rect;
  rect.width = kScreenWidth * scale;
  rect.height = kScreenHeight * scale;
  rect.x = (window_width - rect.width) / 2;
  rect.y = (window_height - rect.height) / 2;
  return rect;
}

}  // namespace augensumme
