// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/cp437.h"

namespace augensumme {
namespace {

// Converts text between code page 437 bytes and UTF-8, one character at a time; three bytes are
// the longest form written here, since kCp437HighHalf holds nothing past 0xFFFF.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

std::string Cp437ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    const auto byte = static_cast<std::uint8_t>(ch);
    // Bytes below 0x80 skip the table lookup, so 0x7F stays U+007F instead of becoming U+2302.
    AppendUtf8(out, byte < 0x80 ? char32_t{byte} : Cp437ToUnicode(byte));
  }
  return out;
}

std::string Utf8ToCp437(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto decoded = DecodeUtf8(text, i);
    if (!decoded) {
      // Skipping one byte only keeps a valid character right after a broken sequence: 0xC3 0x41
      // still yields "A".
      ++i;
      continue;
    }
    i += decoded->length;
    const char32_t c = decoded->character;
    // UnicodeToCp437 has no byte for these, so without this branch line breaks would be dropped.
    if (c < 0x20) {
      out.push_back(static_cast<char>(c));
    } else if (auto byte = UnicodeToCp437(c)) {
      out.push_back(static_cast<char>(*byte));
    }
  }
  return out;
}

}  // namespace augensumme
