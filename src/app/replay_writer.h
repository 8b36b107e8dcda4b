// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "host/picture.h"
#include "platform/posix/whole_file.h"

namespace augensumme {

// What differs between the replay tools: their name in messages, and whether they can write
// PNG pictures (the web build's tool has no PNG library and writes only --raw and --throws).
class ReplayWriter {
 public:
  virtual ~ReplayWriter() = default;

  virtual std::string_view tool() const = 0;
  virtual bool WritesPng() const = 0;
  // Writes the picture as a paletted PNG in the program's colours, whole or not at all.
  virtual bool WritePng(const std::string& path, const PixelStore& store, ExistingFile existing,
                        std::string& error) = 0;
};

}  // namespace augensumme
