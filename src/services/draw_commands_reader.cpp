#include "services/draw_commands_reader.h"

namespace augensumme {
namespace {

// At most four digits may be followed by more text; a fifth is allowed only at the very end.
constexpr int kMaxDigitsBeforeMoreText = 4;

bool IsDigit(int c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::int16_t ReadNumber(DrawCommandReader& reader, int first) {
  int c = first;
  bool negative = false;
  // Signs may repeat: "--5" is 5, "+-5" is -5.
  while (c == '+' || c == '-') {
    if (c == '-') negative = !negative;
    c = reader.Fetch();
    if (c == DrawCommandReader::kEnd) {
      reader.Refuse();
      return 0;
    }
  }
  // "=" names a variable; this program has none.
  if (c == '=') {
    reader.Refuse();
    return 0;
  }

  std::uint16_t value = 0;
  int digits = 0;
  for (;;) {
    if (c == ';') break;
    if (!IsDigit(c)) {
      reader.PutBack();  // also for ",": the caller reads it next
      break;
    }
    value = static_cast<std::uint16_t>(value * 10U + static_cast<unsigned>(c - '0'));
    ++digits;
    c = reader.Fetch();
    if (c == DrawCommandReader::kEnd) break;
    if (digits > kMaxDigitsBeforeMoreText) {
      reader.Refuse();
      return 0;
    }
  }
  if (negative) value = static_cast<std::uint16_t>(0U - value);
  return static_cast<std::int16_t>(value);
}

std::optional<std::int16_t> ReadOptionalNumber(DrawCommandReader& reader) {
  const int c = reader.Fetch();
  if (c == DrawCommandReader::kEnd) return std::nullopt;
  if (IsCommandLetter(c)) {
    reader.PutBack();
    return std::nullopt;
  }
  return ReadNumber(reader, c);
}

std::int16_t ReadRequiredNumber(DrawCommandReader& reader) {
  const int c = reader.Fetch();
  if (c == DrawCommandReader::kEnd) {
    reader.Refuse();
    return 0;
  }
  return ReadNumber(reader, c);
}

void ExpectComma(DrawCommandReader& reader) {
  if (reader.Fetch() != ',') reader.Refuse();
}

}  // namespace augensumme
