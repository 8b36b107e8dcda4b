#include "platform/sdl/window_layout.h"

#include <algorithm>

#include "platform/picture.h"

namespace augensumme {

int InitialWindowScale(int usable_width, int usable_height) {
  return std::max(1, std::min(usable_width / kScreenWidth, usable_height / kScreenHeight));
}

PictureRect PlacePicture(int window_width, int window_height) {
  PictureRect rect;
  if (window_width <= 0 || window_height <= 0) return rect;
  const int scale = std::min(window_width / kScreenWidth, window_height / kScreenHeight);
  if (scale >= 1) {
    rect.width = kScreenWidth * scale;
    rect.height = kScreenHeight * scale;
  } else if (window_width * kScreenHeight <= window_height * kScreenWidth) {
    rect.width = window_width;
    rect.height = window_width * kScreenHeight / kScreenWidth;
  } else {
    rect.height = window_height;
    rect.width = window_height * kScreenWidth / kScreenHeight;
  }
  rect.x = (window_width - rect.width) / 2;
  rect.y = (window_height - rect.height) / 2;
  return rect;
}

}  // namespace augensumme
