// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "app/replay_options.h"
#include "app/replay_session.h"
#include "platform/sdl/picture_scaler.h"
#include "platform/sdl/window_layout.h"
#include "services/default_palette.h"
#include "support/reference_scaling.h"

namespace augensumme {
namespace {

using testing::ReferenceImage;

// Checks where the 640x480 picture goes in a window or on a screen and what the painters write
// there. The layout tests compare scales, sizes and rects with fixed numbers. The painting tests
// fill a PixelStore, take a rect from a Place function or set one by hand, paint into a Target
// whose pixels start as 0xDEAD, and read it back. Whole scales are checked against palette colours
// or each other, fractional and reduced sizes mostly against reference images.
TEST(SdlWindowLayout, NewWindowTakesTheLargestScaleThatFits) {
  struct Case {
    int width, height, scale;
  };
  // The scale is the smaller of the two whole ratios to 640x480, but at least 1: 1920x1050 holds 3
  // across and 2 down, so 2; 800x400 and 0x0 still give 1.
  for (const Case c :
       {Case{1920, 1050, 2}, Case{1280, 960, 2}, Case{1279, 960, 1}, Case{1024, 768, 1},
        Case{2560, 1400, 2}, Case{3840, 2100, 4}, Case{800, 400, 1}, Case{0, 0, 1}}) {
    EXPECT_EQ(InitialWindowScale(c.width, c.height), c.scale) << c.width << "x" << c.height;
  }
}

TEST(SdlWindowLayout, ANewWindowAndItsFrameFitTheUsableArea) {
  struct Case {
    int usable_width = 0;
    int usable_height = 0;
    WindowFrame frame;
    WindowSize size;
  };
  // The 20 and 5 take height and the two 1s take width. A 640x480 area leaves 638x455: the height
  // limits, and 455 * 4 / 3 rounds down to 606. On 640x600 the width limits: 638 * 3 / 4 gives
  // 478.
  const WindowFrame openbox{20, 1, 5, 1};
  for (const Case& c : {
           Case{640, 480, {}, {640, 480}}, Case{640, 480, openbox, {606, 455}},
           Case{1280, 960, openbox, {640, 480}},  // scale 2 and its frame do not fit
           Case{1282, 985, openbox, {1280, 960}}, Case{800, 480, openbox, {606, 455}},
           Case{640, 600, openbox, {638, 478}},
           Case{300, 200, openbox, {320, 240}},  // never below the smallest window
       }) {
    EXPECT_EQ(FittingWindowSize(c.usable_width, c.usable_height, c.frame), c.size)
        << c.usable_width << "x" << c.usable_height;
  }
}

TEST(SdlWindowLayout, WindowPictureIsCentredAtAWholeScaleOrFittedDown) {
  struct Case {
    int width, height;
    PictureRect rect;
  };
  const std::vector<Case> cases = {
      {640, 480, {0, 0, 640, 480}},
      {1280, 960, {0, 0, 1280, 960}},
      {1500, 1000, {110, 20, 1280, 960}},  // scale 2, black around
      {1279, 1000, {319, 260, 640, 480}},  // one pixel short of scale 2
      {1024, 768, {192, 144, 640, 480}},   // a window stays at whole numbers
      {400, 300, {0, 0, 400, 300}},        // below 1x: reduced
      {320, 480, {0, 120, 320, 240}},      // narrow: width decides
      {640, 240, {160, 0, 320, 240}},      // low: height decides
      {0, 100, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlacePicture(c.width, c.height), c.rect) << c.width << "x" << c.height;
  }
}

TEST(SdlWindowLayout, FullscreenFillsTheScreenAtFourToThree) {
  struct Case {
    int width, height;
    PictureRect rect;
  };
  // The side that runs out first sets the size and the other follows at 4:3, rounded down: 800
  // rows allow 1066 columns, and (1280 - 1066) / 2 puts the picture at 107.
  const std::vector<Case> cases = {
      {1024, 768, {0, 0, 1024, 768}},    // 1.6x
      {1280, 720, {160, 0, 960, 720}},   // 1.5x
      {1280, 800, {107, 0, 1066, 800}},  // 1.67x
      {1366, 768, {171, 0, 1024, 768}},  // 1.6x
      {1920, 1080, {240, 0, 1440, 1080}},
      {1280, 1024, {0, 32, 1280, 960}},  // exactly 2x
      {0, 0, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlaceFullscreenPicture(c.width, c.height), c.rect) << c.width << "x" << c.height;
  }
}

// Pixel memory for the painters, row after row with no gap, so width is also the row stride.
// 0xDEAD marks pixels not yet written; no TestPixel colour equals it, since its red is 0 and its
// green is not. The view points into the vector, so it holds only while the Target lives and the
// vector keeps its size. at() checks no bounds.
struct Target {
  Target(int w, int h) : pixels(static_cast<std::size_t>(w * h), 0xDEAD), width(w), height(h) {}
  TargetPixels view() { return {pixels.data(), width, width, height}; }
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::vector<std::uint32_t> pixels;
  int width, height;
};

// Colour i is (i, 2i, 3i) in the test's XRGB pixels, so each colour can be told apart.
PictureColours TestColours() {
  PictureColours colours;
  for (std::size_t i = 0; i < colours.rgb.size(); ++i) {
    const auto v = static_cast<std::uint8_t>(i);
    colours.rgb[i] = Rgb{v, static_cast<std::uint8_t>(2 * v), static_cast<std::uint8_t>(3 * v)};
  }
  return colours;
}
// Must agree with TestColours and the default packing: red in bits 16 to 23, then green, then
// blue. Colour 14 is 0x0E1C2A. The channels stay apart while 3 * i fits in eight bits.
std::uint32_t TestPixel(std::uint32_t i) {
  return i << 16 | 2 * i << 8 | 3 * i;
}

// The fixed bits fill the top byte, so tests that look for a plain colour mask the pixel with
// 0xFFFFFF or take it apart by channel.
PictureColours RealColours() {
  PictureColours colours;
  colours.rgb = DefaultPalette;
  colours.packing.fixed_bits = 0xFF000000;
  return colours;
}

RowSet AllRows() {
  return RowSet().set();
}

TEST(SdlPictureScaler, WholeScaleRepeatsEveryPixelAndBlackensTheRest) {
  PixelStore store;
  store.Set(0, 0, 14);
  store.Set(639, 479, 9);
  store.Set(300, 200, 1);
  Target target(1500, 1000);
  const PictureRect rect = PlacePicture(target.width, target.height);
  // Border and picture are painted by separate calls; only both together leave no 0xDEAD, which
  // the last loop checks.
  FillAroundPicture(target.view(), rect, 0);
  const auto spans = PaintPicture(store, TestColours(), rect, target.view(), AllRows());
  EXPECT_EQ(spans, (std::vector<RowSpan>{{20, 980}}));
  for (int dy = 0; dy < 2; ++dy) {
    for (int dx = 0; dx < 2; ++dx) {
      EXPECT_EQ(target.at(110 + dx, 20 + dy), TestPixel(14));
      EXPECT_EQ(target.at(110 + 1278 + dx, 20 + 958 + dy), TestPixel(9));
      EXPECT_EQ(target.at(110 + 600 + dx, 20 + 400 + dy), TestPixel(1));
    }
  }
  EXPECT_EQ(target.at(112, 20), 0u);
  EXPECT_EQ(target.at(110, 22), 0u);
  // The rect covers columns 110 to 1389 and rows 20 to 979, so 109, 1390, 19 and 980 are the first
  // ones outside it on each side.
  for (const auto& [x, y] :
       {std::pair{0, 0}, {109, 500}, {1390, 500}, {700, 19}, {700, 980}, {1499, 999}}) {
    EXPECT_EQ(target.at(x, y), 0u) << x << "," << y;
  }
  for (std::uint32_t pixel : target.pixels) ASSERT_NE(pixel, 0xDEADu);
}

TEST(SdlPictureScaler, OnlyTheRowsAskedForAreWritten) {
  PixelStore store;
  // One colour everywhere, so a blend of neighbouring rows is still colour 4 at the scales that
  // are not whole.
  store.FillRows(0, kScreenHeight, 4);
  RowSet rows;
  rows.set(100).set(101).set(300);
  for (const int width : {1280, 1024, 400}) {
    const int height = width * 3 / 4;
    Target target(width, height);
    const PictureRect rect = PlaceFullscreenPicture(width, height);
    const auto spans = PaintPicture(store, TestColours(), rect, target.view(), rows);
    ASSERT_EQ(spans.size(), 2u) << width;
    for (int y = 0; y < height; ++y) {
      const bool inside =
          (y >= spans[0].first && y < spans[0].end) || (y >= spans[1].first && y < spans[1].end);
      EXPECT_EQ(target.at(width / 2, y), inside ? TestPixel(4) : 0xDEADu) << width << " " << y;
    }
    // Rows 100 and 101 join into one span, from 200 up to but not including 204; row 300 gives 600
    // to 602. At the other widths the test only asks that the spans match the rows written.
    if (width == 1280) {
      EXPECT_EQ(spans, (std::vector<RowSpan>{{200, 204}, {600, 602}}));
    }
  }
}

// A picture with detail everywhere: stripes one pixel wide, single dots, every colour.
PixelStore DetailedPicture() {
  PixelStore store;
  std::srand(7);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      // Blocks of 64x48 pixels take the three patterns in turn along both axes: x = 70, y = 0 lies
      // in pattern 1, whose rows alternate between colours 14 and 4.
      const int pattern = (x / 64 + y / 48) % 3;
      std::uint8_t colour = 0;
      if (pattern == 0) colour = static_cast<std::uint8_t>(x % 2 == 0 ? 15 : 1);
      if (pattern == 1) colour = static_cast<std::uint8_t>(y % 2 == 0 ? 14 : 4);
      if (pattern == 2) colour = static_cast<std::uint8_t>(std::rand() % 16);
      store.Set(x, y, colour);
    }
  }
  return store;
}

testing::ReferencePalette ReferenceColours() {
  testing::ReferencePalette palette{};
  for (std::size_t i = 0; i < 16; ++i) {
    palette[i] = {DefaultPalette[i].red, DefaultPalette[i].green, DefaultPalette[i].blue};
  }
  return palette;
}

// The largest difference of any channel between the painted rect and the reference image.
int LargestDifference(const Target& target, const PictureRect& rect, const ReferenceImage& ref) {
  // The reference holds only the rect, so it is indexed from the rect's corner, while the target
  // needs the offset as well. The casts to int let a difference go below zero before abs. An empty
  // rect gives 0.
  int largest = 0;
  for (int y = 0; y < rect.height; ++y) {
    for (int x = 0; x < rect.width; ++x) {
      const std::uint32_t pixel = target.at(rect.x + x, rect.y + y);
      const auto& want = ref[static_cast<std::size_t>(y) * rect.width + x];
      largest = std::max({largest, std::abs(static_cast<int>(pixel >> 16 & 0xFF) - want.red),
                          std::abs(static_cast<int>(pixel >> 8 & 0xFF) - want.green),
                          std::abs(static_cast<int>(pixel & 0xFF) - want.blue)});
    }
  }
  return largest;
}

std::vector<std::uint8_t> Indices(const PixelStore& store) {
  return {store.pixels.begin(), store.pixels.end()};
}

TEST(SdlPictureScaler, SharpBilinearMatchesItsDefinitionOnProjectorScreens) {
  const PixelStore store = DetailedPicture();
  for (const auto& [width, height] : {std::pair{1024, 768}, {1280, 720}, {1280, 800}, {800, 600}}) {
    Target target(width, height);
    const PictureRect rect = PlaceFullscreenPicture(width, height);
    PaintPicture(store, RealColours(), rect, target.view(), AllRows());
    const ReferenceImage ref = testing::ReferenceSharpBilinear(Indices(store), ReferenceColours(),
                                                               rect.width, rect.height);
    EXPECT_LE(LargestDifference(target, rect, ref), 1) << width << "x" << height;
  }
}

TEST(SdlPictureScaler, SharpBilinearKeepsEdgesSharp) {
  // At 1.6x a pixel's colour fills the middle of its area; only one target pixel at each edge
  // is a blend.
  PixelStore store;
  for (int x = 0; x < 640; ++x) {
    for (int y = 0; y < 480; ++y) store.Set(x, y, x < 320 ? 0 : 15);
  }
  Target target(1024, 768);
  PaintPicture(store, RealColours(), PlaceFullscreenPicture(1024, 768), target.view(), AllRows());
  int blends = 0;
  for (int x = 0; x < 1024; ++x) {
    const std::uint32_t pixel = target.at(x, 300) & 0xFFFFFF;
    if (pixel != 0 && pixel != 0xFFFFFF) ++blends;
    // The edge before source column 320 falls at 320 * 1.6 = 512, so only target columns 511 and
    // 512 are left open here, and the count below allows one blend.
    if (x < 511) {
      EXPECT_EQ(pixel, 0u) << x;
    } else if (x > 512) {
      EXPECT_EQ(pixel, 0xFFFFFFu) << x;
    }
  }
  EXPECT_LE(blends, 1);
}

TEST(SdlPictureScaler, SharpBilinearAtAWholeScaleIsTheWholeScale) {
  const PixelStore store = DetailedPicture();
  Target sharp(1280, 960);
  Target whole(1280, 960);
  const PictureRect rect{0, 0, 1280, 960};
  PaintSharpBilinear(store, RealColours(), rect, sharp.view(), AllRows());
  PaintWholeScale(store, RealColours(), rect, whole.view(), AllRows());
  EXPECT_EQ(sharp.pixels, whole.pixels);
}

// The board after the 180 throws of mode 3, as the replay tool draws it.
PixelStore Mode3Board() {
  std::string error;
  auto options = ParseReplayArguments({"--keys", "3"}, error);
  EXPECT_TRUE(options) << error;
  ReplaySession replay(options->options);
  // The replay must run before its picture is read; the pixels go into a store of their own
  // because the session ends with this function.
  replay.Run();
  PixelStore board;
  board.pixels = replay.picture().pixels;
  return board;
}

TEST(SdlPictureScaler, SmallWindowIsTheAreaAverageOfThePicture) {
  // Every count stays readable: nothing is dropped, every pixel is the mean of what it covers.
  const PixelStore board = Mode3Board();
  // 320x240 is an exact 2 to 1; 500x333 gives a rect 444 wide at x = 28, about 1.44 source pixels
  // to one. Unlike the enlarged sizes, these must match the reference exactly.
  for (const auto& [width, height] : {std::pair{400, 300}, {320, 240}, {500, 333}}) {
    Target target(width, height);
    const PictureRect rect = PlacePicture(width, height);
    PaintPicture(board, RealColours(), rect, target.view(), AllRows());
    const ReferenceImage ref =
        testing::ReferenceAreaAverage(Indices(board), ReferenceColours(), rect.width, rect.height);
    EXPECT_EQ(LargestDifference(target, rect, ref), 0) << width << "x" << height;
  }
}

TEST(SdlPictureScaler, AReducedPictureLosesNoLine) {
  // One-pixel lines across and down, at every place: each leaves a trace at half size.
  for (int at = 0; at < 8; ++at) {
    PixelStore store;
    for (int x = 0; x < 640; ++x) store.Set(x, 100 + at, 15);
    for (int y = 0; y < 480; ++y) store.Set(200 + at, y, 15);
    Target target(320, 240);
    PaintPicture(store, RealColours(), PictureRect{0, 0, 320, 240}, target.view(), AllRows());
    for (int x = 0; x < 320; ++x) {
      EXPECT_NE(target.at(x, (100 + at) / 2) & 0xFFFFFF, 0u) << at << " " << x;
    }
    for (int y = 0; y < 240; ++y) {
      EXPECT_NE(target.at((200 + at) / 2, y) & 0xFFFFFF, 0u) << at << " " << y;
    }
  }
}

}  // namespace
}  // namespace augensumme
