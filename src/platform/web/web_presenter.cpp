// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/web_presenter.h"

#include <cstddef>

#include "platform/web/web_page.h"

namespace augensumme {

bool WebPresenter::Open(const PixelStore& store, const Palette& palette) {
  static_assert(sizeof(Palette) == 16 * 3, "the page reads the palette as 48 bytes");
  palette_ = palette;
  if (augensumme_open_canvas(store.pixels.data(), &palette_[0].red) == 0) return false;
  // RGBA bytes in memory order on a little-endian machine, opaque.
  for (std::size_t i = 0; i < palette.size(); ++i) {
    colours_[i] = 0xFF000000U | (std::uint32_t{palette[i].blue} << 16) |
                  (std::uint32_t{palette[i].green} << 8) | palette[i].red;
  }
  // Not zeroed (new, not make_unique): the first Present writes every pixel.
  if (!rgba_) rgba_.reset(new std::uint32_t[kPixelCount]);
  // The canvas is black until the first poll shows the first drawn picture.
  store_ = &store;
  return true;
}

void WebPresenter::Close() {
  if (store_ == nullptr) return;
  store_ = nullptr;
  augensumme_close_canvas();
}

void WebPresenter::Present() {
  if (store_ == nullptr) return;
  for (std::size_t i = 0; i < kPixelCount; ++i) rgba_[i] = colours_[store_->pixels[i] & 0x0F];
  shown_version_ = store_->version;
  augensumme_present_canvas(reinterpret_cast<const unsigned char*>(rgba_.get()));
}

}  // namespace augensumme
