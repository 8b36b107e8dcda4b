// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace augensumme {

// The characters of code page 437's bytes 0x80 to 0xFF.
inline constexpr std::array<char32_t, 128> kCp437HighHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// The Unicode character that code page 437 shows for `byte` (0x20-0xFF; control bytes map
// to themselves).
constexpr char32_t Cp437ToUnicode(std::uint8_t byte) {
  if (byte == 0x7F) return 0x2302;
  if (byte < 0x80) return byte;
  return kCp437HighHalf[byte - 0x80];
}

// The code page 437 byte of a Unicode character, if it has one (control characters excluded).
constexpr std::optional<std::uint8_t> UnicodeToCp437(char32_t character) {
  if (character >= 0x20 && character < 0x7F) return static_cast<std::uint8_t>(character);
  if (character == 0x2302) return 0x7F;
  for (std::size_t i = 0; i < kCp437HighHalf.size(); ++i) {
    if (kCp437HighHalf[i] == character) return static_cast<std::uint8_t>(0x80 + i);
  }
  if (character == 0x03B2) return 0xE1;  // beta, which the same byte shows
  return std::nullopt;
}

// The character whose UTF-8 form starts at text[at], and the number of bytes it takes; nothing
// when the bytes there are no character's UTF-8 form: a stray continuation byte, a sequence cut
// short, an overlong form (0xC0 0xB3 for "3"), a surrogate or a value past U+10FFFF.
struct Utf8Character {
  char32_t character = 0;
  std::size_t length = 0;
};
constexpr std::optional<Utf8Character> DecodeUtf8(std::string_view text, std::size_t at) {
  if (at >= text.size()) return std::nullopt;
  const auto lead = static_cast<std::uint8_t>(text[at]);
  if (lead < 0x80) return Utf8Character{lead, 1};
  std::size_t length = 0;
  char32_t c = 0;
  char32_t smallest = 0;  // below this the form is overlong
  if (lead >= 0xC2 && lead < 0xE0) {
    length = 2;
    c = lead & 0x1F;
    smallest = 0x80;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    length = 3;
    c = lead & 0x0F;
    smallest = 0x800;
  } else if (lead >= 0xF0 && lead < 0xF5) {
    length = 4;
    c = lead & 0x07;
    smallest = 0x10000;
  } else {
    return std::nullopt;  // a continuation byte, an overlong lead (C0, C1) or past U+10FFFF
  }
  if (text.size() - at < length) return std::nullopt;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<std::uint8_t>(text[at + k]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (next & 0x3F);
  }
  if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return std::nullopt;
  return Utf8Character{c, length};
}

// Code page 437 bytes as UTF-8, control bytes passed through unchanged.
std::string Cp437ToUtf8(std::string_view bytes);

// UTF-8 text as code page 437 bytes; characters without a byte are dropped, as are bytes
// that are not valid UTF-8.
std::string Utf8ToCp437(std::string_view text);

}  // namespace augensumme
