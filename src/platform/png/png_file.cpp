// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/png/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <memory>

namespace augensumme {
namespace {

// Turns pictures into PNG bytes in memory and reads a paletted PNG back into a pixel store, both
// through libpng. An empty palette marks a picture as RGBA from its building to its encoding.
// Encoding checks the sizes, lets libpng append to a string and hands that string on only when
// complete, so a failed encoding leaves the target file untouched. Reading decodes the whole file
// before the store is written.
struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f != nullptr) std::fclose(f);
  }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

void AppendToString(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(data), length);
}

// Passed in place of a null pointer, which would make libpng fall back on its own flush for stdio
// files, while the target here is a string.
void NoFlush(png_structp /*png*/) {}

// The row pointers in EncodePng rest on this check: they are computed from width and height, not
// from the sample count. A 2 x 3 picture needs exactly 6 samples when paletted and 24 as RGBA.
bool Fits(const PngPicture& picture) {
  if (picture.width_px <= 0 || picture.height_px <= 0) return false;
  const bool paletted = !picture.palette_rgb.empty();
  if (paletted &&
      (picture.palette_rgb.size() % 3 != 0 || picture.palette_rgb.size() > std::size_t{3} * 256)) {
    return false;
  }
  const std::size_t bytes_per_pixel = paletted ? 1 : 4;
  return picture.samples.size() == static_cast<std::size_t>(picture.width_px) *
                                       static_cast<std::size_t>(picture.height_px) *
                                       bytes_per_pixel;
}

}  // namespace

PngPicture PalettedPicture(const PixelStore& store, const Palette& palette) {
  PngPicture picture;
  picture.width_px = kScreenWidth;
  picture.height_px = kScreenHeight;
  for (const Rgb& colour : palette) {
    picture.palette_rgb.insert(picture.palette_rgb.end(), {colour.red, colour.green, colour.blue});
  }
  picture.samples.assign(store.pixels.begin(), store.pixels.end());
  return picture;
}

// The pixel count is not compared with the width and height here; a mismatch shows up as an empty
// result from EncodePng.
PngPicture ArgbPicture(const std::vector<std::uint32_t>& argb, int width_px, int height_px) {
  PngPicture picture;
  picture.width_px = width_px;
  picture.height_px = height_px;
  picture.samples.reserve(argb.size() * 4);
  for (const std::uint32_t pixel : argb) {
    // Shifting the value gives the same order on every machine: 0x80FF4020 becomes the bytes FF,
    // 40, 20, 80, with alpha moved to the end.
    picture.samples.insert(
        picture.samples.end(),
        {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
         static_cast<std::uint8_t>(pixel), static_cast<std::uint8_t>(pixel >> 24)});
  }
  return picture;
}

namespace {

// The libpng calls alone, apart from every object with a destructor: libpng reports errors by
// longjmp, which must not cross those, and the optimiser cannot keep them safe across setjmp.
bool WriteRows(png_structp png, png_infop info, const PngPicture& picture, png_color* colours,
               int colour_count, png_bytep* rows, std::string* bytes) {
  // An error in one of the calls below comes back here with a nonzero value. The jump is valid
  // only while this function is running, so the libpng calls that write must stay inside it; the
  // caller frees the structs either way.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, bytes, &AppendToString, &NoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width_px),
               static_cast<png_uint_32>(picture.height_px), 8,
               colour_count > 0 ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (colour_count > 0) png_set_PLTE(png, info, colours, colour_count);
  png_set_rows(png, info, rows);
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  return true;
}

}  // namespace

std::string EncodePng(const PngPicture& picture) {
  if (!Fits(picture)) return {};
  const bool paletted = !picture.palette_rgb.empty();
  std::vector<png_color> colours(picture.palette_rgb.size() / 3);
  for (std::size_t i = 0; i < colours.size(); ++i) {
    colours[i] = png_color{picture.palette_rgb[3 * i], picture.palette_rgb[3 * i + 1],
                           picture.palette_rgb[3 * i + 2]};
  }
  const std::size_t row_bytes = static_cast<std::size_t>(picture.width_px) * (paletted ? 1 : 4);
  std::vector<png_bytep> rows(static_cast<std::size_t>(picture.height_px));
  for (std::size_t y = 0; y < rows.size(); ++y) {
    // libpng takes rows as non-const but only reads them when writing. They point into the samples
    // without a copy: for 640 RGBA pixels a row is 2560 bytes, so row 2 starts at byte 5120.
    rows[y] = const_cast<png_bytep>(&picture.samples[y * row_bytes]);
  }
  std::string bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return {};
  }
  const bool written = WriteRows(png, info, picture, colours.data(),
                                 static_cast<int>(colours.size()), rows.data(), &bytes);
  png_destroy_write_struct(&png, &info);
  // The string may already hold the start of a file when libpng fails, so it is dropped rather
  // than returned.
  if (!written) return {};
  return bytes;
}

bool WritePng(const std::string& path, const PngPicture& picture, std::string& error,
              ExistingFile existing) {
  const std::string bytes = EncodePng(picture);
  if (bytes.empty()) {
    error = path + ": the picture cannot be encoded as a PNG";
    // No system call failed here, so an older errno must not pass for the reason.
    errno = 0;
    return false;
  }
  return WriteFileAtomically(path, bytes, existing, error);
}

bool ReadPalettedPng(const std::string& path, PixelStore& store, std::string& error) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = path + ": out of memory";
    return false;
  }
  // The jump lands in this same function, so `file` still closes on return. `png` and `info` are
  // set before this point and not changed after it, which keeps their values defined after a jump.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    error = path + ": not a readable PNG";
    return false;
  }
  png_init_io(png, file.get());
  png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  // Eight bits per index make each row exactly 640 bytes, the length copied below. The file's
  // palette is not compared with anything; only the indices reach the store.
  const bool fits = png_get_image_width(png, info) == kScreenWidth &&
                    png_get_image_height(png, info) == kScreenHeight &&
                    png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE &&
                    png_get_bit_depth(png, info) == 8;
  if (fits) {
    png_bytepp rows = png_get_rows(png, info);
    for (int y = 0; y < kScreenHeight; ++y) {
      store.WriteSpan(0, y, rows[y], kScreenWidth);
    }
  }
  // This also frees the decoded rows, so they must be copied first.
  png_destroy_read_struct(&png, &info, nullptr);
  if (!fits) error = path + ": not a 640 x 480 8-bit paletted picture";
  return fits;
}

}  // namespace augensumme
