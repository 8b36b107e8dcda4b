// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace augensumme {

struct GlyphEntry {
  std::uint8_t key;        // code page 437 byte
  std::string_view glyph;  // drawing command string, relative to the pen position
};

// The font of the vector lettering, in the order in which keys are compared.
extern const std::array<GlyphEntry, 85> GlyphTable;

// The glyph of `key` by exact byte, or nothing when the byte has no glyph.
std::optional<std::string_view> FindGlyph(std::uint8_t key);

}  // namespace augensumme
