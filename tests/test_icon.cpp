// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/icon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace augensumme {
namespace {

// Checks the icon in two stages: the picture of palette indices from DrawIconPicture, then the
// ARGB image that ScaleIcon makes of it at a given size. The drawing is judged by the bounding
// boxes of its two colours, by its edge and by the set of indices it uses. Scaling is judged
// through ArgbOf, which states the expected colour of each index independently of the code under
// test.
constexpr std::uint32_t kBlack = 0xFF000000U;
constexpr std::uint32_t kLightCyan = 0xFF55FFFFU;
constexpr std::uint32_t kLightRed = 0xFFFF5555U;
constexpr std::uint32_t kClear = 0;

// The bounds are inclusive. They start inverted, so the first pixel found sets all four; if none
// is found, width() and height() are negative and the size checks fail.
struct Box {
  int left = 1 << 20;
  int top = 1 << 20;
  int right = -1;
  int bottom = -1;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

// Takes in every pixel of the colour, so a single stray one enlarges the box and shows up in the
// size checks.
Box BoxOf(const IconPicture& picture, std::uint8_t colour) {
  Box box;
  for (int y = 0; y < picture.size_px; ++y) {
    for (int x = 0; x < picture.size_px; ++x) {
      if (picture.At(x, y) != colour) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

std::uint32_t ArgbOf(std::uint8_t index) {
  switch (index) {
    case 0:
      return kBlack;
    case 11:
      return kLightCyan;
    case 12:
      return kLightRed;
    default:
      // The last value equals none of the four colours, so an unexpected index can't pass for one
      // of them.
      return index == IconPicture::kIconClear ? kClear : 0x12345678U;
  }
}

TEST(DrawIconPicture, ShowsTheDieValueBesideTheMarkerOnBlack) {
  const IconPicture picture = DrawIconPicture();
  ASSERT_GT(picture.size_px, 0);
  ASSERT_EQ(picture.indices.size(), static_cast<std::size_t>(picture.size_px * picture.size_px));

  // The marker is the board's 11 x 11 disc; the value is lettered larger, left of it.
  const Box marker = BoxOf(picture, 12);
  const Box value = BoxOf(picture, 11);
  EXPECT_EQ(marker.width(), 11);
  EXPECT_EQ(marker.height(), 11);
  EXPECT_GT(value.height(), marker.height());
  EXPECT_LT(value.right, marker.left);
  EXPECT_EQ(value.bottom, marker.bottom);

  const int last = picture.size_px - 1;
  for (int i = 0; i <= last; ++i) {
    // Each i gives one pixel on the top, bottom, left and right edge. The corners come up twice,
    // which does no harm. Only they are clear; the rest of the edge is black.
    for (auto [x, y] : {std::pair{i, 0}, std::pair{i, last}, std::pair{0, i}, std::pair{last, i}}) {
      const bool corner = (x == 0 || x == last) && (y == 0 || y == last);
      EXPECT_EQ(picture.At(x, y), corner ? IconPicture::kIconClear : 0)
          << "edge pixel " << x << "," << y;
    }
  }
  for (std::uint8_t index : picture.indices) {
    EXPECT_TRUE(index == 0 || index == 11 || index == 12 || index == IconPicture::kIconClear)
        << int{index};
  }
}

TEST(ScaleIcon, GrowsByWholeNumbersAsBlocksOfEachPixel) {
  const IconPicture picture = DrawIconPicture();
  for (int factor : {1, 2, 3}) {
    const IconImage image = ScaleIcon(picture, picture.size_px * factor);
    ASSERT_EQ(image.size_px, picture.size_px * factor);
    ASSERT_EQ(image.argb.size(), static_cast<std::size_t>(image.size_px * image.size_px));
    for (int y = 0; y < image.size_px; ++y) {
      for (int x = 0; x < image.size_px; ++x) {
        // Integer division maps a block of factor x factor pixels back to its source: at factor 2,
        // the pixel 5,3 must have the colour of 2,1.
        ASSERT_EQ(image.argb[static_cast<std::size_t>(y * image.size_px + x)],
                  ArgbOf(picture.At(x / factor, y / factor)))
            << "factor " << factor << " at " << x << "," << y;
      }
    }
  }
}

TEST(ScaleIcon, ShrinkingKeepsThinStrokesAndBothColours) {
  // A one-pixel stroke in the first column, which sampling pixel centres would miss.
  IconPicture stroke;
  stroke.size_px = 4;
  stroke.indices.assign(16, 0);
  for (int y = 0; y < 4; ++y) stroke.indices[static_cast<std::size_t>(y * 4)] = 11;
  const IconImage half = ScaleIcon(stroke, 2);
  // Each result pixel covers 2 x 2 source pixels. The left blocks hold two stroke pixels and two
  // black ones and must come out as full light cyan, not as a blend; the right blocks are black.
  EXPECT_EQ(half.argb, (std::vector<std::uint32_t>{kLightCyan, kBlack, kLightCyan, kBlack}));

  const IconPicture picture = DrawIconPicture();
  for (int size : {16, 22, 24}) {
    const IconImage image = ScaleIcon(picture, size);
    ASSERT_EQ(image.argb.size(), static_cast<std::size_t>(size * size));
    // Only exact matches count, so a stroke that survives merely as a mixed shade fails here.
    EXPECT_NE(std::count(image.argb.begin(), image.argb.end(), kLightCyan), 0) << size;
    EXPECT_NE(std::count(image.argb.begin(), image.argb.end(), kLightRed), 0) << size;
  }
}

}  // namespace
}  // namespace augensumme
