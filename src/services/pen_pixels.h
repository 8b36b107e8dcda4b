#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/picture.h"

namespace augensumme {

// How the pen writes into the PixelStore: single pixels and runs along a fixed step. The
// caller has clipped every pixel to the screen and marks the store changed once per stroke,
// not once per pixel.
//
// A benchmark build defines AUGENSUMME_LOG_PIXEL_WRITES to hand every write, in order, to
// LogPixelWrite; the program's own build has no such hook.
#ifdef AUGENSUMME_LOG_PIXEL_WRITES
void LogPixelWrite(std::size_t offset, std::uint8_t colour);
#endif

inline constexpr std::ptrdiff_t kPenStepRight = 1;
inline constexpr std::ptrdiff_t kPenStepDown = kScreenWidth;
inline constexpr int kShortRun = 32;

inline std::size_t PixelOffset(int x, int y) {
  return static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x);
}

inline void WritePenPixel(PixelStore& store, std::size_t offset, std::uint8_t colour) {
#ifdef AUGENSUMME_LOG_PIXEL_WRITES
  LogPixelWrite(offset, colour);
#endif
  store.pixels[offset] = colour;
}

// `count` pixels from `offset` on, `step` apart (a row, a column or a diagonal).
inline void WritePenRun(PixelStore& store, std::size_t offset, std::ptrdiff_t step, int count,
                        std::uint8_t colour) {
#ifndef AUGENSUMME_LOG_PIXEL_WRITES
  // Long rows (the board's axis) go at memset speed; the lettering's short ones are cheaper
  // written in place than through a call.
  if (step == kPenStepRight && count > kShortRun) {
    std::memset(&store.pixels[offset], colour, static_cast<std::size_t>(count));
    return;
  }
#endif
  std::uint8_t* p = &store.pixels[offset];
  for (int i = 0; i < count; ++i, p += step) {
#ifdef AUGENSUMME_LOG_PIXEL_WRITES
    LogPixelWrite(static_cast<std::size_t>(p - store.pixels.data()), colour);
#endif
    *p = colour;
  }
}

}  // namespace augensumme
