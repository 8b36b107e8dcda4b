// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace augensumme {

// The Unicode character that code page 437 shows for `byte` (0x20-0xFF; control bytes map
// to themselves).
char32_t Cp437ToUnicode(std::uint8_t byte);

// The code page 437 byte of a Unicode character, if it has one (control characters excluded).
std::optional<std::uint8_t> UnicodeToCp437(char32_t character);

// Code page 437 bytes as UTF-8, control bytes passed through unchanged.
std::string Cp437ToUtf8(std::string_view bytes);

// The character whose UTF-8 form starts at text[at], and the number of bytes it takes; nothing
// when the bytes there are no character's UTF-8 form: a stray continuation byte, a sequence cut
// short, an overlong form (0xC0 0xB3 for "3"), a surrogate or a value past U+10FFFF.
struct Utf8Character {
  char32_t character = 0;
  std::size_t length = 0;
};
std::optional<Utf8Character> DecodeUtf8(std::string_view text, std::size_t at);

// UTF-8 text as code page 437 bytes; characters without a byte are dropped, as are bytes
// that are not valid UTF-8.
std::string Utf8ToCp437(std::string_view text);

}  // namespace augensumme
