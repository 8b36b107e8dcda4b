// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/throws_csv.h"

#include <array>
#include <charconv>
#include <vector>

namespace augensumme {
namespace {

// Writes the header and lines of the throws CSV, and decides whether an existing file may be added
// to. ReadThrowsCsvEnd takes the two ends of a file: the head must hold the header as
// ThrowsCsvHeader writes it now, and the tail must end in a whole, valid throw. From that throw
// comes the session number that new sessions follow. What lies between the two ends is not looked
// at.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The columns every throws CSV of the page and the program begins with; a later one adds the
// dice's source after them.
constexpr std::string_view kBaseHeader = "Sitzung;Wurf;Würfel 1;Würfel 2;Summe";
constexpr std::string_view kSourceColumn = ";Zufall";
// At most 999999999, so neither a parsed value nor the sum of two can overflow a long long.
constexpr std::size_t kMaxDigits = 9;
constexpr int kDieFaces = 6;

std::string_view WithoutPrefix(std::string_view text, std::string_view prefix) {
  if (text.starts_with(prefix)) text.remove_prefix(prefix.size());
  return text;
}

// Takes off one line end at most, "\n" before "\r", because the "\r" is last only once the "\n" is
// gone.
std::string_view WithoutLineEnd(std::string_view line) {
  if (line.ends_with('\n')) line.remove_suffix(1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

// The header line as written now, without its byte order mark and line end.
std::string CurrentHeaderText() {
  return std::string(WithoutLineEnd(WithoutPrefix(ThrowsCsvHeader(), kByteOrderMark)));
}

// The fields are views into the line and live no longer than its text. An empty field is kept:
// "1;;2" gives three, and an empty line gives one.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t at = line.find(';');
    fields.push_back(line.substr(0, at));
    if (at == std::string_view::npos) return fields;
    line.remove_prefix(at + 1);
  }
}

// The whole field must be a number: "5x", " 5" and "+5" fail. "-5" passes here, and the range
// checks in SessionOfThrow turn it down.
std::optional<long long> Number(std::string_view field) {
  if (field.empty() || field.size() > kMaxDigits) return std::nullopt;
  long long value = 0;
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (ec != std::errc{} || end != field.data() + field.size()) return std::nullopt;
  return value;
}

// The session of a throw's line, as the page reads one: whole numbers, a session and a throw
// number of 1 or more, two dice of 1 to 6 and their sum.
std::optional<long long> SessionOfThrow(std::string_view line, std::size_t columns) {
  const std::vector<std::string_view> fields = Fields(line);
  constexpr std::size_t kNumbers = 5;
  if (fields.size() != columns || columns < kNumbers) return std::nullopt;
  std::array<long long, kNumbers> values{};
  for (std::size_t i = 0; i < kNumbers; ++i) {
    const auto value = Number(fields[i]);
    if (!value) return std::nullopt;
    values[i] = *value;
  }
  const auto [session, number, die1, die2, sum] = values;
  const bool die_ok = die1 >= 1 && die1 <= kDieFaces && die2 >= 1 && die2 <= kDieFaces;
  // With six columns "3;12;4;2;6;Uhr" gives session 3, while "3;12;4;2;7;Uhr" gives nothing, as 4
  // + 2 is 6.
  if (session < 1 || number < 1 || !die_ok || sum != die1 + die2) return std::nullopt;
  // Columns after the five numbers need only be filled; their words are not checked.
  for (std::size_t i = kNumbers; i < columns; ++i) {
    if (fields[i].empty()) return std::nullopt;
  }
  return session;
}

ThrowsCsvEnd Refused(std::string reason) {
  return {std::nullopt, std::move(reason)};
}

}  // namespace

std::string ThrowsCsvHeader() {
  // A byte-order mark first, so that spreadsheets read the file as UTF-8.
  return std::string(kByteOrderMark) + std::string(kBaseHeader) + std::string(kSourceColumn) +
         "\r\n";
}

// Takes the header with or without the source column, whereas ReadThrowsCsvEnd accepts only the
// one written now.
bool IsThrowsCsvHeader(std::string_view line) {
  if (line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
  if (line.ends_with('\n')) line.remove_suffix(1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  if (!line.starts_with(kBaseHeader)) return false;
  line.remove_prefix(kBaseHeader.size());
  return line.empty() || line == kSourceColumn;
}

std::string_view DiceSourceWord(DiceSource source) {
  return source == DiceSource::kGenerator ? "Zufallsgenerator" : "Uhr";
}

// The values are written as given, without a check: session 1, throw 2, dice 3 and 5 from the
// clock give "1;2;3;5;8;Uhr".
std::string ThrowsCsvLine(long long session, long long throw_number, int die1, int die2, int sum,
                          DiceSource source) {
  return std::to_string(session) + ';' + std::to_string(throw_number) + ';' + std::to_string(die1) +
         ';' + std::to_string(die2) + ';' + std::to_string(sum) + ';' +
         std::string(DiceSourceWord(source)) + "\r\n";
}

ThrowsCsvEnd ReadThrowsCsvEnd(std::string_view head, std::string_view tail, bool tail_is_whole) {
  const std::string current = CurrentHeaderText();
  const std::string not_ours = "it is no throws file of augensumme (its first line is not \"" +
                               current + "\"), and it is left as it is";
  head = WithoutPrefix(head, kByteOrderMark);
  const std::size_t header_end = head.find('\n');
  // Also the way out for a first line that runs past the end of the head.
  if (header_end == std::string_view::npos) return Refused(not_ours);
  const std::string_view header = WithoutLineEnd(head.substr(0, header_end + 1));
  const bool known = header == kBaseHeader || (header.starts_with(kBaseHeader) &&
                                               header.substr(kBaseHeader.size()) == kSourceColumn);
  if (!known) return Refused(not_ours);
  // A known header without the source column is refused too: six-field lines under five column
  // names would not match them.
  if (header != current) {
    return Refused("its columns are \"" + std::string(header) + "\", not \"" + current +
                   "\" as this version writes them; it is left as it is");
  }
  // A throw added after an unfinished line would run into it and spoil both.
  if (!tail.ends_with('\n')) {
    return Refused("its last line has no line end, as if cut short; it is left as it is");
  }
  if (tail_is_whole) tail = WithoutPrefix(tail, kByteOrderMark);
  // Without the final line end, the last "\n" left is the one just before the last line.
  const std::string_view body = WithoutLineEnd(tail);
  const std::size_t last_start = body.rfind('\n');
  if (last_start == std::string_view::npos) {
    // The whole file is one line: the header, checked above.
    if (tail_is_whole) return {0, {}};
    // The line's start lies before the tail, so its session number cannot be read.
    return Refused("its last line is too long to be a throw");
  }
  const std::string_view last = WithoutLineEnd(body.substr(last_start + 1));
  // The field count comes from the current header, so a last line with a field too few or too many
  // is refused, and so is an empty one.
  const auto session = SessionOfThrow(last, Fields(current).size());
  if (!session) return Refused("its last line is no throw of the columns \"" + current + "\"");
  return {session, {}};
}

}  // namespace augensumme
