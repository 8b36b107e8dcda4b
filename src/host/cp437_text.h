// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "host/cp437.h"

namespace augensumme {

// Never defined: a text literal that reaches this call fails to compile, and the compiler's
// message names it.
void CharacterWithoutCp437Byte();

// A text in code page 437 bytes, made at compile time by Cp437 below.
template <std::size_t N>
struct Cp437Text {
  std::array<char, N> bytes{};
  std::size_t size = 0;

  constexpr std::string_view view() const { return {bytes.data(), size}; }
  // NOLINTNEXTLINE(google-explicit-constructor): it stands wherever its text would.
  constexpr operator std::string_view() const { return view(); }
};

// The program's German texts as their source spells them, Cp437("Würfel"), turned into the
// bytes the console writes. A character that code page 437 lacks, or bytes that are not UTF-8,
// stop the build. Control characters pass through. The result is a value: where a view of it
// must outlive the statement, keep it in a constexpr variable first.
template <std::size_t N>
consteval Cp437Text<N> Cp437(const char (&utf8)[N]) {
  const std::string_view text(utf8, N - 1);
  Cp437Text<N> out;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto decoded = DecodeUtf8(text, at);
    if (!decoded) CharacterWithoutCp437Byte();
    at += decoded->length;
    if (decoded->character < 0x20) {
      out.bytes[out.size++] = static_cast<char>(decoded->character);
      continue;
    }
    const auto byte = UnicodeToCp437(decoded->character);
    if (!byte) CharacterWithoutCp437Byte();
    out.bytes[out.size++] = static_cast<char>(*byte);
  }
  return out;
}

}  // namespace augensumme
