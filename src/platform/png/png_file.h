// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/picture.h"
#include "platform/posix/whole_file.h"

namespace augensumme {

// A picture for a PNG file, 8 bits per sample: palette indices with their palette, or RGBA.
struct PngPicture {
  int width_px = 0;
  int height_px = 0;
  // Three bytes (red, green, blue) per colour for a paletted picture; empty for RGBA.
  std::vector<std::uint8_t> palette_rgb;
  // Row by row from the top left: one index per pixel, or four bytes (R, G, B, A) per pixel.
  std::vector<std::uint8_t> samples;
};

// The 640 x 480 colour indices with the 16 colours of `palette`.
PngPicture PalettedPicture(const PixelStore& store, const Palette& palette);
// width x height pixels of 0xAARRGGBB, row by row.
PngPicture ArgbPicture(const std::vector<std::uint32_t>& argb, int width_px, int height_px);

// The PNG file's bytes; nothing (empty) when the picture does not hold what it says.
std::string EncodePng(const PngPicture& picture);

// Writes the picture as the PNG file `path`, whole or not at all (see WriteFileAtomically).
bool WritePng(const std::string& path, const PngPicture& picture, std::string& error,
              ExistingFile existing = ExistingFile::kReplace);

// Reads a 640 x 480 8-bit paletted PNG back into colour indices.
bool ReadPalettedPng(const std::string& path, PixelStore& store, std::string& error);

}  // namespace augensumme
