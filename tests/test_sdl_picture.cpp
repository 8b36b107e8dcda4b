#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/picture_scaler.h"
#include "platform/sdl/window_layout.h"

namespace augensumme {
namespace {

TEST(SdlWindowLayout, NewWindowTakesTheLargestScaleThatFits) {
  struct Case {
    int width, height, scale;
  };
  for (const Case c :
       {Case{1920, 1050, 2}, Case{1280, 960, 2}, Case{1279, 960, 1}, Case{1024, 768, 1},
        Case{2560, 1400, 2}, Case{3840, 2100, 4}, Case{800, 400, 1}, Case{0, 0, 1}}) {
    EXPECT_EQ(InitialWindowScale(c.width, c.height), c.scale) << c.width << "x" << c.height;
  }
}

TEST(SdlWindowLayout, PictureIsCentredAtAWholeScaleOrFittedDown) {
  struct Case {
    int width, height;
    PictureRect rect;
  };
  const std::vector<Case> cases = {
      {640, 480, {0, 0, 640, 480}},
      {1280, 960, {0, 0, 1280, 960}},
      {1500, 1000, {110, 20, 1280, 960}},  // scale 2, black around
      {1279, 1000, {319, 260, 640, 480}},  // one pixel short of scale 2
      {320, 480, {0, 120, 320, 240}},      // narrow: width decides
      {640, 240, {160, 0, 320, 240}},      // low: height decides
      {0, 100, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlacePicture(c.width, c.height), c.rect) << c.width << "x" << c.height;
  }
}

struct Target {
  Target(int w, int h) : pixels(static_cast<std::size_t>(w * h), 0xDEAD), width(w), height(h) {}
  TargetPixels view() { return {pixels.data(), width, width, height}; }
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  std::vector<std::uint32_t> pixels;
  int width, height;
};

MappedPalette TestColours() {
  MappedPalette colours{};
  for (std::uint32_t i = 0; i < colours.size(); ++i) colours[i] = 0x100 + i;
  return colours;
}

TEST(SdlPictureScaler, WholeScaleRepeatsEveryPixelAndBlackensTheRest) {
  PixelStore store;
  store.Set(0, 0, 14);
  store.Set(639, 479, 9);
  store.Set(300, 200, 1);
  Target target(1500, 1000);
  const PictureRect rect = PlacePicture(target.width, target.height);
  FillAroundPicture(target.view(), rect, 0);
  const RowSpan rows = PaintPictureRows(store, TestColours(), rect, target.view(), 0, 480);
  EXPECT_EQ(rows.first, 20);
  EXPECT_EQ(rows.end, 980);
  for (int dy = 0; dy < 2; ++dy) {
    for (int dx = 0; dx < 2; ++dx) {
      EXPECT_EQ(target.at(110 + dx, 20 + dy), 0x10Eu);
      EXPECT_EQ(target.at(110 + 1278 + dx, 20 + 958 + dy), 0x109u);
      EXPECT_EQ(target.at(110 + 600 + dx, 20 + 400 + dy), 0x101u);
    }
  }
  EXPECT_EQ(target.at(112, 20), 0x100u);
  EXPECT_EQ(target.at(110, 22), 0x100u);
  for (const auto& [x, y] :
       {std::pair{0, 0}, {109, 500}, {1390, 500}, {700, 19}, {700, 980}, {1499, 999}}) {
    EXPECT_EQ(target.at(x, y), 0u) << x << "," << y;
  }
  for (std::uint32_t pixel : target.pixels) ASSERT_NE(pixel, 0xDEADu);
}

TEST(SdlPictureScaler, OnlyTheRowsAskedForAreWritten) {
  PixelStore store;
  store.FillRows(0, kScreenHeight, 4);
  Target target(1280, 960);
  const RowSpan rows =
      PaintPictureRows(store, TestColours(), PlacePicture(1280, 960), target.view(), 100, 102);
  EXPECT_EQ(rows.first, 200);
  EXPECT_EQ(rows.end, 204);
  EXPECT_EQ(target.at(0, 199), 0xDEADu);
  EXPECT_EQ(target.at(0, 200), 0x104u);
  EXPECT_EQ(target.at(1279, 203), 0x104u);
  EXPECT_EQ(target.at(0, 204), 0xDEADu);
}

TEST(SdlPictureScaler, SmallWindowShowsThePictureScaledDown) {
  PixelStore store;
  // Left half colour 2, right half colour 12; the bottom row colour 5.
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) store.Set(x, y, y == 479 ? 5 : x < 320 ? 2 : 12);
  }
  Target target(320, 300);
  const PictureRect rect = PlacePicture(320, 300);
  ASSERT_EQ(rect, (PictureRect{0, 30, 320, 240}));
  FillAroundPicture(target.view(), rect, 0);
  PaintPictureRows(store, TestColours(), rect, target.view(), 0, 480);
  EXPECT_EQ(target.at(0, 30), 0x102u);
  EXPECT_EQ(target.at(159, 100), 0x102u);
  EXPECT_EQ(target.at(160, 100), 0x10Cu);
  EXPECT_EQ(target.at(319, 268), 0x10Cu);
  EXPECT_EQ(target.at(10, 29), 0u);
  EXPECT_EQ(target.at(10, 270), 0u);
  for (std::uint32_t pixel : target.pixels) ASSERT_NE(pixel, 0xDEADu);
}

}  // namespace
}  // namespace augensumme
