// SPDX-License-Identifier: GPL-2.0-or-later
// PNG files: the exact indices and palette of a picture, and RGBA for the icon.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/png/png_file.h"
#include "services/default_palette.h"
#include "support/scratch.h"

namespace augensumme {
namespace {

// Checks PNG output in three ways: a paletted picture is written and read back, header bytes are
// compared at fixed offsets, and pictures whose pixel count does not fit their size are refused.
// The header test works on encoded strings in memory, while the round trip and the refusal also go
// through scratch files.
std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  // The cast keeps a byte of 0x80 or more from being sign-extended: 640 is stored as 00 00 02 80,
  // and a negative last byte would set all the upper bits.
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

TEST(PngFile, APictureComesBackIndexForIndex) {
  PixelStore store;
  for (std::size_t i = 0; i < store.pixels.size(); ++i) {
    // The row number is added because 640 * 7 is a multiple of 16; without it all rows would be
    // equal and a mix-up of rows would go unnoticed.
    store.pixels[i] = static_cast<std::uint8_t>((i * 7 + i / kScreenWidth) % 16);
  }
  const std::string path = testing::ScratchPath("round_trip.png");
  std::string error;
  ASSERT_TRUE(WritePng(path, PalettedPicture(store, DefaultPalette), error)) << error;
  PixelStore back;
  ASSERT_TRUE(ReadPalettedPng(path, back, error)) << error;
  EXPECT_EQ(back.pixels, store.pixels);
  std::filesystem::remove(path);
}

TEST(PngFile, HeaderSaysWhatThePictureIs) {
  const std::string paletted = EncodePng(PalettedPicture(PixelStore{}, DefaultPalette));
  const std::string rgba = EncodePng(ArgbPicture(std::vector<std::uint32_t>(6, 0xFF112233), 3, 2));
  for (const std::string* png : {&paletted, &rgba}) {
    ASSERT_GT(png->size(), 33U);
    EXPECT_EQ(png->substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(png->substr(12, 4), "IHDR");
    EXPECT_EQ((*png)[24], 8) << "bit depth";
  }
  EXPECT_EQ(BigEndian(paletted, 16), 640U);
  EXPECT_EQ(BigEndian(paletted, 20), 480U);
  EXPECT_EQ(paletted[25], 3) << "paletted";
  // The palette follows the header: 16 colours, the default palette's bytes.
  EXPECT_EQ(paletted.substr(37, 4), "PLTE");
  EXPECT_EQ(BigEndian(paletted, 33), 48U);
  // Palette data starts at byte 41 with three bytes per colour, so the red of colour 14 is at 41 +
  // 42 = 83.
  EXPECT_EQ(static_cast<std::uint8_t>(paletted[41 + 3 * 14]), DefaultPalette[14].red);
  EXPECT_EQ(BigEndian(rgba, 16), 3U);
  EXPECT_EQ(BigEndian(rgba, 20), 2U);
  EXPECT_EQ(rgba[25], 6) << "RGBA";
}

TEST(PngFile, APictureThatDoesNotHoldItsSizeIsRefused) {
  EXPECT_TRUE(EncodePng(ArgbPicture(std::vector<std::uint32_t>(5), 3, 2)).empty());
  // Here the count does match, 0 pixels for 0 by 0, yet an empty picture is refused too.
  EXPECT_TRUE(EncodePng(ArgbPicture({}, 0, 0)).empty());
  const std::string path = testing::ScratchPath("refused.png");
  std::string error;
  EXPECT_FALSE(WritePng(path, ArgbPicture(std::vector<std::uint32_t>(5), 3, 2), error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace augensumme
