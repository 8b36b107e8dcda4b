#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/picture.h"

namespace augensumme {

// Writes the picture as an 8-bit paletted PNG with the 16 colours of `palette`. On failure
// returns false and says why in `error`.
bool WritePalettedPng(const std::string& path, const PixelStore& store, const Palette& palette,
                      std::string& error);

// Writes width x height pixels of 0xAARRGGBB, row by row, as an 8-bit RGBA PNG.
bool WriteArgbPng(const std::string& path, const std::vector<std::uint32_t>& argb, int width,
                  int height, std::string& error);

// Writes the 640 x 480 colour indices, one byte each, row by row.
bool WriteRawPicture(const std::string& path, const PixelStore& store, std::string& error);

// Reads a paletted PNG written by WritePalettedPng back into colour indices.
bool ReadPalettedPng(const std::string& path, PixelStore& store, std::string& error);

}  // namespace augensumme
