// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "host/picture.h"

namespace augensumme {

// What differs between the replay tools: their name in messages, and whether they can write
// PNG pictures (the web build's tool has no PNG library and writes only --raw and --throws).
class ReplayWriter {
 public:
  virtual ~ReplayWriter() = default;

  virtual std::string_view tool() const = 0;
  virtual bool WritesPng() const = 0;
  // The picture as a paletted PNG file's bytes in the program's colours; empty where no PNG
  // is written, or when it cannot be encoded.
  virtual std::string PngBytes(const PixelStore& store) const = 0;
};

}  // namespace augensumme
