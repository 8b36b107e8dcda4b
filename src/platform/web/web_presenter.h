// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "host/picture.h"

namespace augensumme {

// The page's canvas showing the PixelStore: palette lookup into RGBA, scaled by the page.
class WebPresenter {
 public:
  // Takes the canvas, black until the first Present. False when the page has no canvas.
  bool Open(const PixelStore& store, const Palette& palette);
  // Blanks the canvas.
  void Close();
  bool is_open() const { return store_ != nullptr; }

  // Whether the store changed since it was last shown.
  bool NeedsPresent() const { return store_ != nullptr && store_->version != shown_version_; }
  // Shows the store as it is now and remembers its version.
  void Present();

 private:
  const PixelStore* store_ = nullptr;
  std::uint64_t shown_version_ = 0;  // the store's version when it was last shown
  Palette palette_{};                // the page reads it while the canvas is open
  std::array<std::uint32_t, 16> colours_{};
  std::unique_ptr<std::uint32_t[]> rgba_;
};

}  // namespace augensumme
