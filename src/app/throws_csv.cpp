// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/throws_csv.h"

namespace augensumme {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kColumns = "Sitzung;Wurf;Würfel 1;Würfel 2;Summe";
constexpr std::string_view kSourceColumn = ";Zufall";

}  // namespace

std::string ThrowsCsvHeader() {
  // A byte-order mark first, so that spreadsheets read the file as UTF-8.
  return std::string(kByteOrderMark) + std::string(kColumns) + std::string(kSourceColumn) + "\r\n";
}

bool IsThrowsCsvHeader(std::string_view line) {
  if (line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
  if (line.ends_with('\n')) line.remove_suffix(1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  if (!line.starts_with(kColumns)) return false;
  line.remove_prefix(kColumns.size());
  return line.empty() || line == kSourceColumn;
}

std::string_view DiceSourceWord(DiceSource source) {
  return source == DiceSource::kGenerator ? "Zufallsgenerator" : "Uhr";
}

std::string ThrowsCsvLine(long long session, long long throw_number, int die1, int die2, int sum,
                          DiceSource source) {
  return std::to_string(session) + ';' + std::to_string(throw_number) + ';' + std::to_string(die1) +
         ';' + std::to_string(die2) + ';' + std::to_string(sum) + ';' +
         std::string(DiceSourceWord(source)) + "\r\n";
}

}  // namespace augensumme
