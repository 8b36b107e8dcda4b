// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sdl/picture_scaler.h"

#include <algorithm>
#include <cstring>

#include "platform/sdl/scaler_rows.h"

namespace augensumme {
namespace {

// Paints the palette-indexed picture into a rectangle of a 32-bit target and fills the border
// around it. PaintPicture picks one of three ways from the rectangle's size, and the
// whole-multiple way is worked out here. Only picture rows marked in the row set are painted, and
// the target rows touched come back as merged spans. Border fills are clipped to the target,
// whereas the whole-multiple painter writes unclipped and so first checks that the rectangle fits.
void FillRect(const TargetPixels& target, int x, int y, int width, int height,
              std::uint32_t colour) {
  const int left = std::max(0, x);
  const int right = std::min(target.width, x + width);
  const int top = std::max(0, y);
  const int bottom = std::min(target.height, y + height);
  for (int row = top; row < bottom; ++row) {
    std::uint32_t* line = target.pixels + static_cast<std::ptrdiff_t>(row) * target.pitch_pixels;
    std::fill(line + left, line + std::max(left, right), colour);
  }
}

}  // namespace

// Four strips that do not overlap: above and below at full width, left and right only as high as
// the rect. A 640 x 480 rect at (80, 60) in an 800 x 600 target gives two strips of 800 x 60 and
// two of 80 x 480. Strips of no or negative size paint nothing.
void FillAroundPicture(const TargetPixels& target, const PictureRect& rect, std::uint32_t colour) {
  FillRect(target, 0, 0, target.width, rect.y, colour);
  FillRect(target, 0, rect.y + rect.height, target.width, target.height - (rect.y + rect.height),
           colour);
  FillRect(target, 0, rect.y, rect.x, rect.height, colour);
  FillRect(target, rect.x + rect.width, rect.y, target.width - (rect.x + rect.width), rect.height,
           colour);
}

bool RectFitsTarget(const PictureRect& rect, const TargetPixels& target) {
  return rect.width > 0 && rect.height > 0 && rect.x >= 0 && rect.y >= 0 &&
         rect.x + rect.width <= target.width && rect.y + rect.height <= target.height;
}

// Rows must arrive in ascending order to merge: 5, 6, 7, 9 give [5, 8) and [9, 10).
void AddRow(std::vector<RowSpan>& spans, int row) {
  if (!spans.empty() && spans.back().end == row) {
    spans.back().end = row + 1;
  } else {
    spans.push_back({row, row + 1});
  }
}

// The range is cut to the picture, so -3 to 1 tests rows 0 and 1; an empty range gives false.
bool AnyRowIn(const RowSet& rows, int first, int last) {
  for (int y = std::max(0, first); y <= std::min(last, kScreenHeight - 1); ++y) {
    if (rows.test(static_cast<std::size_t>(y))) return true;
  }
  return false;
}

// Steps by the pitch, which may exceed the width, and widens before multiplying so that large
// buffers do not overflow int.
std::uint32_t* TargetRow(const TargetPixels& target, const PictureRect& rect, int row) {
  return target.pixels + static_cast<std::ptrdiff_t>(rect.y + row) * target.pitch_pixels + rect.x;
}

std::vector<RowSpan> PaintPicture(const PixelStore& store, const PictureColours& colours,
                                  const PictureRect& rect, const TargetPixels& target,
                                  const RowSet& rows) {
  // One side being too small is enough: 500 x 960 is averaged too.
  if (rect.width < kScreenWidth || rect.height < kScreenHeight) {
    return PaintAreaAverage(store, colours, rect, target, rows);
  }
  // At least 1 here. 1280 x 960 gives 2 and matches on both sides; 1000 x 750 gives 1, does not
  // match, and goes to the bilinear way.
  const int scale = rect.width / kScreenWidth;
  if (rect.width == kScreenWidth * scale && rect.height == kScreenHeight * scale) {
    return PaintWholeScale(store, colours, rect, target, rows);
  }
  return PaintSharpBilinear(store, colours, rect, target, rows);
}

std::vector<RowSpan> PaintWholeScale(const PixelStore& store, const PictureColours& colours,
                                     const PictureRect& rect, const TargetPixels& target,
                                     const RowSet& rows) {
  std::vector<RowSpan> spans;
  const int scale = rect.width / kScreenWidth;
  // Checked again because this can be called directly; a rect that does not qualify leaves the
  // target untouched and returns no spans.
  if (!RectFitsTarget(rect, target) || scale < 1 || rect.width != kScreenWidth * scale ||
      rect.height != kScreenHeight * scale) {
    return spans;
  }
  std::array<std::uint32_t, 16> mapped{};
  for (std::size_t i = 0; i < mapped.size(); ++i) {
    mapped[i] = colours.packing.Pack(colours.rgb[i].red, colours.rgb[i].green, colours.rgb[i].blue);
  }
  std::array<std::uint64_t, 16> pairs{};
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    // Both halves are the same pixel, so the machine's byte order does not matter.
    pairs[i] = std::uint64_t{mapped[i]} << 32 | mapped[i];
  }
  const std::size_t row_bytes = static_cast<std::size_t>(rect.width) * sizeof(std::uint32_t);
  for (int y = 0; y < kScreenHeight; ++y) {
    if (!rows.test(static_cast<std::size_t>(y))) continue;
    const std::uint8_t* source = &store.pixels[static_cast<std::size_t>(y) * kScreenWidth];
    std::uint32_t* first_line = TargetRow(target, rect, y * scale);
    // The row is expanded once; the scale's other rows are copies of it.
    if (scale == 1) {
      // The mask keeps any pixel byte within the 16 table entries.
      for (int x = 0; x < kScreenWidth; ++x) first_line[x] = mapped[source[x] & 0x0F];
    } else if (scale == 2) {
      // Two target pixels per picture pixel, stored as one pair.
      for (int x = 0; x < kScreenWidth; ++x) {
        // memcpy, because an odd rect.x can leave the row without 8-byte alignment.
        std::memcpy(first_line + std::ptrdiff_t{2} * x, &pairs[source[x] & 0x0F], sizeof pairs[0]);
      }
    } else {
      std::uint32_t* out = first_line;
      for (int x = 0; x < kScreenWidth; ++x, out += scale) {
        std::fill_n(out, scale, mapped[source[x] & 0x0F]);
      }
    }
    for (int i = 1; i < scale; ++i) {
      std::memcpy(TargetRow(target, rect, y * scale + i), first_line, row_bytes);
    }
    // With scale 2 and rect.y 60, picture row 10 adds target rows 80 and 81; row 11 then extends
    // the span to [80, 84).
    for (int i = 0; i < scale; ++i) AddRow(spans, rect.y + y * scale + i);
  }
  return spans;
}

}  // namespace augensumme
