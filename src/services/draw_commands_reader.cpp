#include "services/draw_commands_reader.h"

#include "services/program_end.h"

namespace augensumme {
namespace {

// At most four digits may be followed by more text; a fifth is allowed only at the very end.
constexpr int kMaxDigitsBeforeMoreText = 4;

bool IsDigit(int c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::int16_t ReadNumber(Machine& m, DrawCommandReader& reader, int first) {
  int c = first;
  bool negative = false;
  // Signs may repeat: "--5" is 5, "+-5" is -5.
  while (c == '+' || c == '-') {
    if (c == '-') negative = !negative;
    c = reader.Fetch();
    if (c == DrawCommandReader::kEnd) ReportFatalError(m, kErrorIllegalCall);
  }
  // "=" names a variable; this program has none.
  if (c == '=') ReportFatalError(m, kErrorIllegalCall);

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
    if (digits > kMaxDigitsBeforeMoreText) ReportFatalError(m, kErrorIllegalCall);
  }
  if (negative) value = static_cast<std::uint16_t>(0U - value);
  return static_cast<std::int16_t>(value);
}

std::optional<std::int16_t> ReadOptionalNumber(Machine& m, DrawCommandReader& reader) {
  const int c = reader.Fetch();
  if (c == DrawCommandReader::kEnd) return std::nullopt;
  if (IsCommandLetter(c)) {
    reader.PutBack();
    return std::nullopt;
  }
  return ReadNumber(m, reader, c);
}

std::int16_t ReadRequiredNumber(Machine& m, DrawCommandReader& reader) {
  const int c = reader.Fetch();
  if (c == DrawCommandReader::kEnd) ReportFatalError(m, kErrorIllegalCall);
  return ReadNumber(m, reader, c);
}

void ExpectComma(Machine& m, DrawCommandReader& reader) {
  if (reader.Fetch() != ',') ReportFatalError(m, kErrorIllegalCall);
}

}  // namespace augensumme
