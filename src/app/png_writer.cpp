/*
 * Writes and reads pictures through libpng and C file streams: the screen as an 8-bit paletted PNG
 * or as raw bytes, a block of 0xAARRGGBB pixels as an RGBA PNG, and a paletted PNG back into a
 * screen store. The functions share no state; each opens its own file and, on failure, returns
 * false with the path and a reason in `error`. The PNG functions keep one order: open the file,
 * create the libpng structs, set the jump target, then make the calls that can fail. Opening for
 * writing empties the target, so a failed write can leave an incomplete file there.
 */
#include "app/png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace augensumme {
namespace {

struct FileCloser {
  // The result of fclose is dropped here, so each writer flushes and checks that before it reports
  // success.
  void operator()(std::FILE* f) const {
    if (f != nullptr) std::fclose(f);
  }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

bool WritePalettedPng(const std::string& path, const PixelStore& store, const Palette& palette,
                      std::string& error) {
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // Covers both a failed png struct and a failed info struct; the destroy call copes with either.
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    error = path + ": out of memory";
    return false;
  }
  // Built before setjmp, so the error return below still destroys it normally.
  std::vector<png_bytep> rows(kScreenHeight);
  // libpng reports errors by longjmp; nothing with a destructor is created past this point.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = path + ": could not write the PNG";
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, kScreenWidth, kScreenHeight, 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[16];
  // All 16 entries of `colours` go into the file, so the palette must have exactly that many.
  for (std::size_t i = 0; i < palette.size(); ++i) {
    colours[i] = png_color{palette[i].red, palette[i].green, palette[i].blue};
  }
  png_set_PLTE(png, info, colours, 16);
  for (int y = 0; y < kScreenHeight; ++y) {
    // libpng takes non-const row pointers, but writing without transforms leaves the pixels as
    // they are. Row 2 starts at byte 2 * 640 = 1280.
    rows[static_cast<std::size_t>(y)] =
        const_cast<png_bytep>(&store.pixels[static_cast<std::size_t>(y * kScreenWidth)]);
  }
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  if (std::fflush(file.get()) != 0) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

bool WriteArgbPng(const std::string& path, const std::vector<std::uint32_t>& argb, int width,
                  int height, std::string& error) {
  // Checked before the casts and before the file is opened: a negative size would turn into a huge
  // one, and a mismatch leaves an existing file alone.
  if (width <= 0 || height <= 0 ||
      argb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    error = path + ": the pixels do not match the size";
    return false;
  }
  std::vector<png_byte> bytes(argb.size() * 4);
  for (std::size_t i = 0; i < argb.size(); ++i) {
    // PNG stores R, G, B, A in that byte order, whatever the machine's own: 0x80FF2010 becomes FF
    // 20 10 80.
    bytes[4 * i] = static_cast<png_byte>(argb[i] >> 16);
    bytes[4 * i + 1] = static_cast<png_byte>(argb[i] >> 8);
    bytes[4 * i + 2] = static_cast<png_byte>(argb[i]);
    bytes[4 * i + 3] = static_cast<png_byte>(argb[i] >> 24);
  }
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    error = path + ": out of memory";
    return false;
  }
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  for (std::size_t y = 0; y < rows.size(); ++y) {
    rows[y] = &bytes[y * static_cast<std::size_t>(width) * 4];
  }
  // libpng reports errors by longjmp; nothing with a destructor is created past this point.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = path + ": could not write the PNG";
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  if (std::fflush(file.get()) != 0) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

bool WriteRawPicture(const std::string& path, const PixelStore& store, std::string& error) {
  File file(std::fopen(path.c_str(), "wb"));
  // The pixels go out as the store holds them, row by row, with no header, size or palette.
  if (!file ||
      std::fwrite(store.pixels.data(), 1, store.pixels.size(), file.get()) != store.pixels.size() ||
      std::fflush(file.get()) != 0) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  return true;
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
  // A damaged file lands here from png_read_png, before any row is copied, so `store` keeps its
  // old pixels.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    error = path + ": not a readable PNG";
    return false;
  }
  png_init_io(png, file.get());
  png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  // With these four met, a row is one palette index per pixel, 640 bytes, which the memcpy below
  // relies on. The file's own colours are neither compared nor handed back.
  const bool fits = png_get_image_width(png, info) == kScreenWidth &&
                    png_get_image_height(png, info) == kScreenHeight &&
                    png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE &&
                    png_get_bit_depth(png, info) == 8;
  if (fits) {
    png_bytepp rows = png_get_rows(png, info);
    for (int y = 0; y < kScreenHeight; ++y) {
      std::memcpy(&store.pixels[static_cast<std::size_t>(y * kScreenWidth)], rows[y], kScreenWidth);
    }
  }
  // This also frees the rows that png_read_png allocated, so it has to follow the copy.
  png_destroy_read_struct(&png, &info, nullptr);
  if (!fits) error = path + ": not a 640 x 480 8-bit paletted picture";
  return fits;
}

}  // namespace augensumme
